#pragma once
// Encrypts texts into bytes and back with one application-wide key, and writes bytes as URL-safe Base64.
// Cipher: Rijndael with a 256-bit block and a 256-bit key, CBC with a 32-byte initialisation vector, PKCS #7
// padding. Key and vector are application settings handed in through SetKeys; they are never logged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CryptLib {
public:
    using Bytes = std::vector<std::uint8_t>;

    struct Keys {
        std::string cryptKey;  // 32 ASCII characters
        std::string cryptIV;   // 32 ASCII characters
    };

    // Takes the key and vector from the application's settings. A value that is not 32 ASCII characters is
    // refused (logged without its content) and left unset. Returns false when either was refused.
    static bool SetKeys(const Keys& keys);
    static void ClearKeys();

    // nullopt (and a logged "plainText", "Key" or "IV") for empty text or a missing key or vector; also
    // nullopt, logged, for text that is not UTF-8.
    static std::optional<Bytes> EncryptStringToBytes(std::string_view plainText);
    // The empty text (and a logged error) for empty input, a missing key or vector, a length that is not a
    // whole number of blocks, bad padding (a wrong key, as a rule) or a result that is not UTF-8.
    // A leading UTF-8 byte-order mark is removed.
    static std::string DecryptStringFromBytes(const Bytes& cipherText);

    // Standard Base64 with "+" -> "-", "/" -> "_" and "=" -> ",".
    static std::string Base64Encode_Url(const Bytes& array);
    // nullopt (logged) for a text that is not such Base64.
    static std::optional<Bytes> Base64Decode_Url(std::string_view base64_string);
};
