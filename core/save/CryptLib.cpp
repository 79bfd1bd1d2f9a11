/*
 * Text is padded, encrypted block by block with chaining, and recovered by the same steps in
 * reverse; a separate pair of functions turns bytes into text and back. Key and vector sit in one
 * process-wide store behind a mutex, and each cipher call works on its own copy, so the lock is
 * not held while encrypting. SetKeys must have accepted both values before either cipher call can
 * succeed. Refused input is logged and shown by the return value.
 */
#include "core/save/CryptLib.h"

#include <algorithm>
#include <mutex>

#include <openssl/crypto.h>

#include "core/save/Rijndael.h"
#include "platform/base/Base64.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"

namespace {

constexpr std::size_t kBlock = 32;
constexpr std::size_t kKeyLength = 32;

// An empty vector means "not set"; the cipher calls test for exactly that.
struct KeyStore {
    std::mutex mutex;
    CryptLib::Bytes key;
    CryptLib::Bytes iv;
};

KeyStore& Store() {
    static KeyStore store;
    return store;
}

// A plain memset before clear() could be optimised away. The cleanse must come first, because
// clear() sets the size it relies on to zero.
void Wipe(CryptLib::Bytes& b) {
    OPENSSL_cleanse(b.data(), b.size());
    b.clear();
}

bool IsAsciiOfLength(std::string_view s, std::size_t n) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    return s.size() == n &&
           std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Copies of the key and vector, wiped when the operation ends.
struct Material {
    CryptLib::Bytes key, iv;
    ~Material() {
        Wipe(key);
        Wipe(iv);
    }
};

// Both values are copied under one lock, so a concurrent SetKeys cannot pair an old key with a new
// vector.
void Snapshot(Material& m) {
    auto& s = Store();
    std::lock_guard lock(s.mutex);
    m.key = s.key;
    m.iv = s.iv;
}

}  // namespace

bool CryptLib::SetKeys(const Keys& keys) {
    bool ok = true;
    auto& s = Store();
    std::lock_guard lock(s.mutex);
    // The old values go before the new ones are checked, so a refused value leaves its slot empty
    // instead of the previous one in use.
    Wipe(s.key);
    Wipe(s.iv);
    if (IsAsciiOfLength(keys.cryptKey, kKeyLength)) {
        s.key.assign(keys.cryptKey.begin(), keys.cryptKey.end());
    } else {
        engine::Debug::LogError("CryptLib: the key setting must be 32 ASCII characters; the key stays unset");
        ok = false;
    }
    if (IsAsciiOfLength(keys.cryptIV, kBlock)) {
        s.iv.assign(keys.cryptIV.begin(), keys.cryptIV.end());
    } else {
        engine::Debug::LogError("CryptLib: the IV setting must be 32 ASCII characters; the IV stays unset");
        ok = false;
    }
    return ok;
}

void CryptLib::ClearKeys() {
    auto& s = Store();
    std::lock_guard lock(s.mutex);
    Wipe(s.key);
    Wipe(s.iv);
}

std::optional<CryptLib::Bytes> CryptLib::EncryptStringToBytes(std::string_view plainText) {
    if (plainText.empty()) {
        engine::Debug::LogError("plainText");
        return std::nullopt;
    }
    Material m;
    Snapshot(m);
    if (m.key.empty()) {
        engine::Debug::LogError("Key");
        return std::nullopt;
    }
    if (m.iv.empty()) {
        engine::Debug::LogError("IV");
        return std::nullopt;
    }
    if (!engine::str::IsValidUtf8(plainText)) {
        engine::Debug::LogError("CryptLib: the text to encrypt is not UTF-8");
        return std::nullopt;
    }
    const Rijndael cipher(kBlock, m.key);
    // The pad is 1 to 32, never 0: 5 bytes get 27, and 32 bytes get a whole extra block, so the
    // last byte always tells the pad length.
    const std::size_t pad = kBlock - plainText.size() % kBlock;
    Bytes out(plainText.begin(), plainText.end());
    out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
    // prev points into out after the first block, so out must not be resized inside the loop.
    const std::uint8_t* prev = m.iv.data();
    for (std::size_t at = 0; at < out.size(); at += kBlock) {
        for (std::size_t k = 0; k < kBlock; ++k) out[at + k] ^= prev[k];
        cipher.EncryptBlock(std::span(out.data() + at, kBlock));
        prev = out.data() + at;
    }
    return out;
}

std::string CryptLib::DecryptStringFromBytes(const Bytes& cipherText) {
    if (cipherText.empty()) {
        engine::Debug::LogError("cipherText");
        return {};
    }
    Material m;
    Snapshot(m);
    if (m.key.empty()) {
        engine::Debug::LogError("Key");
        return {};
    }
    if (m.iv.empty()) {
        engine::Debug::LogError("IV");
        return {};
    }
    if (cipherText.size() % kBlock != 0) {
        engine::Debug::LogError("CryptLib: cipher text is not a whole number of 32-byte blocks");
        return {};
    }
    const Rijndael cipher(kBlock, m.key);
    Bytes plain(cipherText);
    // The unsigned counter reaches exactly 0 only because the length was checked above. The
    // chaining reads cipherText, since plain is overwritten in place: for 64 bytes, the block at
    // 32 uses cipherText bytes 0 to 31, the block at 0 the vector.
    for (std::size_t at = plain.size(); at > 0; at -= kBlock) {
        const std::size_t start = at - kBlock;
        cipher.DecryptBlock(std::span(plain.data() + start, kBlock));
        const std::uint8_t* prev = start == 0 ? m.iv.data() : cipherText.data() + start - kBlock;
        for (std::size_t k = 0; k < kBlock; ++k) plain[start + k] ^= prev[k];
    }
    const std::size_t pad = plain.back();
    bool padOk = pad >= 1 && pad <= kBlock;
    // The range check comes first and keeps the index inside plain.
    for (std::size_t k = 0; padOk && k < pad; ++k) padOk = plain[plain.size() - 1 - k] == pad;
    if (!padOk) {
        Wipe(plain);
        engine::Debug::LogError("CryptLib: cipher text does not decrypt (bad padding; wrong key or damaged data)");
        return {};
    }
    std::string text(plain.begin(), plain.end() - static_cast<std::ptrdiff_t>(pad));
    Wipe(plain);
    if (!engine::str::IsValidUtf8(text)) {
        OPENSSL_cleanse(text.data(), text.size());
        engine::Debug::LogError("CryptLib: cipher text does not decrypt to UTF-8 text (wrong key or damaged data)");
        return {};
    }
    // A text of only this mark comes back empty with no error logged.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

std::string CryptLib::Base64Encode_Url(const Bytes& array) {
    // For example, bytes FB FF encode to "+/8=" and leave as "-_8,".
    std::string text = engine::base64::Encode(
        std::string_view(reinterpret_cast<const char*>(array.data()), array.size()));
    for (char& c : text) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
        else if (c == '=')
            c = ',';
    }
    return text;
}

std::optional<CryptLib::Bytes> CryptLib::Base64Decode_Url(std::string_view base64_string) {
    std::string text(base64_string);
    // Standard "+", "/" and "=" pass through unchanged, so ordinary Base64 reaches the decoder as
    // it is.
    for (char& c : text) {
        if (c == '-')
            c = '+';
        else if (c == '_')
            c = '/';
        else if (c == ',')
            c = '=';
    }
    auto bytes = engine::base64::Decode(text);
    if (!bytes) {
        engine::Debug::LogError("CryptLib: text is not URL-safe Base64");
        return std::nullopt;
    }
    return Bytes(bytes->begin(), bytes->end());
}
