#pragma once
// The Rijndael block cipher with a block of 16 or 32 bytes (4 or 8 columns) and a key of 16, 24 or 32
// bytes. With a 16-byte block it is AES; the 32-byte block is the variant AES libraries do not offer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class Rijndael {
public:
    // Throws std::invalid_argument for a block or key size other than those above.
    Rijndael(std::size_t blockBytes, std::span<const std::uint8_t> key);
    ~Rijndael();
    Rijndael(const Rijndael&) = delete;
    Rijndael& operator=(const Rijndael&) = delete;

    std::size_t BlockSize() const { return nb_ * 4; }
    // One block in place; the span must be BlockSize() bytes.
    void EncryptBlock(std::span<std::uint8_t> block) const;
    void DecryptBlock(std::span<std::uint8_t> block) const;

private:
    std::size_t nb_;  // columns of the state
    std::size_t nr_;  // rounds
    std::vector<std::uint8_t> roundKeys_;  // (nr_ + 1) * 4 * nb_ bytes, column-major like the state
};
