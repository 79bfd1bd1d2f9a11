/*
 * Encrypts and decrypts single blocks in place, using round keys that the constructor expands once
 * from the key. The state is column-major: row r of column c is byte r + 4 * c. EncryptBlock walks
 * the round keys forwards through substitution, row shift, column mix and key addition;
 * DecryptBlock walks them backwards with the inverse steps. Neither changes the object, and blocks
 * are not chained, so a caller with longer data has to supply the mode.
 */
#include "core/save/Rijndael.h"

#include <algorithm>
#include <stdexcept>

#include <openssl/crypto.h>

namespace {

// Doubles a value in GF(2^8). A bit shifted out at the top is reduced by XOR with 0x1B, so 0x80
// becomes 0x1B, while 0x57 simply becomes 0xAE.
constexpr std::uint8_t XTime(std::uint8_t a) { return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0)); }

// Shift-and-add multiplication in the same field: a is doubled once per bit of b and added by XOR
// where that bit is set, so Mul(a, 9) is a ^ 8a.
constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return r;
}

// The two tables undo each other: inv[sbox[a]] == a for every byte.
struct Tables {
    std::array<std::uint8_t, 256> sbox{};
    std::array<std::uint8_t, 256> inv{};
};

// S-box from its definition: the multiplicative inverse in GF(2^8) followed by the affine map.
constexpr Tables MakeTables() {
    Tables t;
    for (int a = 0; a < 256; ++a) {
        std::uint8_t x = 0;
        // Zero has no inverse, so x stays 0 and its entry becomes 0x63. The others are found by
        // trying every candidate.
        if (a != 0)
            for (int c = 1; c < 256; ++c)
                if (Mul(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(c)) == 1) {
                    x = static_cast<std::uint8_t>(c);
                    break;
                }
        std::uint8_t s = x;
        // XORs x with itself rotated left by 1 to 4 bits. For a = 1, x is 1, the sum is 0x1F, and
        // 0x1F ^ 0x63 gives 0x7C.
        for (int k = 1; k <= 4; ++k) s ^= static_cast<std::uint8_t>((x << k) | (x >> (8 - k)));
        s ^= 0x63;
        t.sbox[a] = s;
        t.inv[s] = static_cast<std::uint8_t>(a);
    }
    return t;
}
// constexpr forces the search to run while compiling, so it costs nothing at start-up.
constexpr Tables kTables = MakeTables();
static_assert(kTables.sbox[0x00] == 0x63 && kTables.sbox[0x53] == 0xED && kTables.inv[0x63] == 0x00);

// Row r of the state moves left by kShift[nb == 8][r] columns.
constexpr std::size_t kShift[2][4] = {{0, 1, 2, 3}, {0, 1, 3, 4}};

// XOR undoes itself, so encryption and decryption share this step.
void AddRoundKey(std::uint8_t* s, const std::uint8_t* k, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) s[i] ^= k[i];
}

void ShiftRows(std::uint8_t* s, std::size_t nb, bool inverse) {
    std::uint8_t tmp[32];
    const std::size_t* shift = kShift[nb == 8 ? 1 : 0];
    for (std::size_t r = 1; r < 4; ++r) {
        for (std::size_t c = 0; c < nb; ++c) {
            // Adding nb before subtracting keeps the unsigned index from wrapping below zero. With
            // four columns, row 1 going forwards fills column 3 from column (3 + 1) % 4 = 0.
            const std::size_t from = inverse ? (c + nb - shift[r]) % nb : (c + shift[r]) % nb;
            tmp[c] = s[r + 4 * from];
        }
        for (std::size_t c = 0; c < nb; ++c) s[r + 4 * c] = tmp[c];
    }
}

// Multiplies each column by the circulant matrix of 2, 3, 1, 1, with 3a formed as XTime(a) ^ a.
// The inputs are copied first because each output overwrites one of them.
void MixColumns(std::uint8_t* s, std::size_t nb) {
    for (std::size_t c = 0; c < nb; ++c) {
        std::uint8_t* col = s + 4 * c;
        const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = static_cast<std::uint8_t>(XTime(a0) ^ XTime(a1) ^ a1 ^ a2 ^ a3);
        col[1] = static_cast<std::uint8_t>(a0 ^ XTime(a1) ^ XTime(a2) ^ a2 ^ a3);
        col[2] = static_cast<std::uint8_t>(a0 ^ a1 ^ XTime(a2) ^ XTime(a3) ^ a3);
        col[3] = static_cast<std::uint8_t>(XTime(a0) ^ a0 ^ a1 ^ a2 ^ XTime(a3));
    }
}

// Undoes MixColumns with the factors 14, 11, 13 and 9. Their XOR is 1, so a column of four equal
// bytes passes through unchanged.
void InvMixColumns(std::uint8_t* s, std::size_t nb) {
    for (std::size_t c = 0; c < nb; ++c) {
        std::uint8_t* col = s + 4 * c;
        const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9);
        col[1] = Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13);
        col[2] = Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11);
        col[3] = Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14);
    }
}

}  // namespace

Rijndael::Rijndael(std::size_t blockBytes, std::span<const std::uint8_t> key) {
    if (blockBytes != 16 && blockBytes != 32) throw std::invalid_argument("Rijndael: block must be 16 or 32 bytes");
    if (key.size() != 16 && key.size() != 24 && key.size() != 32)
        throw std::invalid_argument("Rijndael: key must be 16, 24 or 32 bytes");
    nb_ = blockBytes / 4;
    const std::size_t nk = key.size() / 4;
    // The larger of key and block sets the rounds: 16 bytes each give 4 + 6 = 10, but a 32-byte
    // block gives 14 with any key size.
    nr_ = std::max(nk, nb_) + 6;
    // One round key per round plus one for the initial addition: AES with a 16-byte key needs 4 *
    // 11 = 44 words.
    const std::size_t words = nb_ * (nr_ + 1);
    roundKeys_.assign(key.begin(), key.end());
    roundKeys_.resize(words * 4);
    std::uint8_t rcon = 1;
    for (std::size_t i = nk; i < words; ++i) {
        std::uint8_t t[4];
        std::copy_n(&roundKeys_[(i - 1) * 4], 4, t);
        // Every nk-th word is rotated by one byte, substituted and mixed with the round constant.
        // t[0] is saved first because it is overwritten before t[3] needs it.
        if (i % nk == 0) {
            const std::uint8_t first = t[0];
            t[0] = static_cast<std::uint8_t>(kTables.sbox[t[1]] ^ rcon);
            t[1] = kTables.sbox[t[2]];
            t[2] = kTables.sbox[t[3]];
            t[3] = kTables.sbox[first];
            // Doubling in the field keeps the constant nonzero past eight uses: 0x80 is followed
            // by 0x1B.
            rcon = XTime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            // Only a 32-byte key (nk = 8) gets this extra substitution, halfway between two
            // rotated words.
            for (auto& b : t) b = kTables.sbox[b];
        }
        for (std::size_t b = 0; b < 4; ++b) roundKeys_[i * 4 + b] = roundKeys_[(i - nk) * 4 + b] ^ t[b];
    }
}

// Key material does not outlive the cipher.
Rijndael::~Rijndael() { OPENSSL_cleanse(roundKeys_.data(), roundKeys_.size()); }

void Rijndael::EncryptBlock(std::span<std::uint8_t> block) const {
    if (block.size() != BlockSize()) throw std::invalid_argument("Rijndael: wrong block length");
    std::uint8_t* s = block.data();
    const std::size_t n = BlockSize();
    AddRoundKey(s, roundKeys_.data(), n);
    for (std::size_t round = 1; round <= nr_; ++round) {
        for (std::size_t i = 0; i < n; ++i) s[i] = kTables.sbox[s[i]];
        ShiftRows(s, nb_, false);
        // The last round has no column mix, and DecryptBlock relies on that.
        if (round != nr_) MixColumns(s, nb_);
        AddRoundKey(s, roundKeys_.data() + round * n, n);
    }
}

void Rijndael::DecryptBlock(std::span<std::uint8_t> block) const {
    if (block.size() != BlockSize()) throw std::invalid_argument("Rijndael: wrong block length");
    std::uint8_t* s = block.data();
    const std::size_t n = BlockSize();
    AddRoundKey(s, roundKeys_.data() + nr_ * n, n);
    // Stopping at 1 keeps the unsigned counter from wrapping; round key 0 is still reached through
    // round - 1.
    for (std::size_t round = nr_; round >= 1; --round) {
        ShiftRows(s, nb_, true);
        for (std::size_t i = 0; i < n; ++i) s[i] = kTables.inv[s[i]];
        AddRoundKey(s, roundKeys_.data() + (round - 1) * n, n);
        // The mix undone here belongs to encryption round - 1, and before round 1 there was only a
        // key addition.
        if (round != 1) InvMixColumns(s, nb_);
    }
}
