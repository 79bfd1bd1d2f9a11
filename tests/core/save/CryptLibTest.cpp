/*
 * Checks the Rijndael block cipher by itself, then the CryptLib helper that encrypts text with it,
 * and last the URL-safe base64 used to carry bytes as text. The cipher tests work on single blocks
 * and need no setup. The helper tests share a fixture that installs a key and vector, collects the
 * log, and afterwards searches all collected messages for both secrets. A failing helper call
 * shows as an empty result plus a logged error, so the tests clear the log between steps and
 * compare what was added.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <openssl/evp.h>

#include "core/save/CryptLib.h"
#include "core/save/Rijndael.h"
#include "platform/base/Log.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads two digits per byte, so "69c4" gives 0x69, 0xc4. An odd digit at the end is ignored, and a
// pair that does not start as a hex number makes stoi throw.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Counts up from 0 and wraps after 255, so Sequence(256) holds each byte value exactly once.
Bytes Sequence(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i);
    return b;
}

// ---- The block cipher ----

struct BlockVector {
    // Independent of the key length: the last vector pairs a 32-byte block with a 16-byte key. AES
    // proper fixes the block at 16.
    std::size_t blockBytes;
    Bytes key, plain;
    const char* cipherHex;
};

// 16-byte blocks: the AES vectors of FIPS-197, appendix C. 32-byte blocks: values worked out with a separate,
// deliberately plain implementation written from the cipher's definition (field arithmetic from first
// principles), which itself reproduces the FIPS-197 vectors.
TEST(RijndaelTest, KnownAnswers) {
    const Bytes aesPlain = FromHex("00112233445566778899aabbccddeeff");
    const BlockVector vectors[] = {
        {16, Sequence(16), aesPlain, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {16, Sequence(24), aesPlain, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {16, Sequence(32), aesPlain, "8ea2b7ca516745bfeafc49904b496089"},
        {32, Sequence(32), Sequence(32), "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
        {32, Bytes(32, 0), Bytes(32, 0), "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
        {32, Sequence(16), Sequence(32), "21c89c4a7ae37f185597362e5d20485f6144afed71bd4a798688662e6cde7dc4"},
    };
    for (const auto& v : vectors) {
        const Rijndael cipher(v.blockBytes, v.key);
        // Both cipher calls work in place. The copy leaves v.plain untouched for the last
        // comparison, and decryption starts from the block just encrypted.
        Bytes block = v.plain;
        cipher.EncryptBlock(block);
        EXPECT_EQ(block, FromHex(v.cipherHex)) << v.blockBytes << "-byte block, " << v.key.size() << "-byte key";
        cipher.DecryptBlock(block);
        EXPECT_EQ(block, v.plain);
    }
}

// The 16-byte form must agree with an independent AES (OpenSSL) on arbitrary data.
TEST(RijndaelTest, AgreesWithOpenSslAes) {
    Bytes key(32), plain(16);
    for (int round = 0; round < 20; ++round) {
        // The casts keep the low eight bits, so in round 0 key[31] is 31 * 37 + 5 = 1152, stored
        // as 128. The round term gives new data on each pass, yet a failure can be repeated.
        for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i * 37 + round * 11 + 5);
        for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 91 + round * 7);
        Bytes expected(32);
        int len = 0;
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        ASSERT_TRUE(ctx);
        EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key.data(), nullptr);
        // ECB on one block is the bare block transformation, which is what EncryptBlock is
        // compared with. With padding off, 16 bytes in give 16 bytes out from the update call
        // alone, and no final call is needed.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_EncryptUpdate(ctx, expected.data(), &len, plain.data(), static_cast<int>(plain.size()));
        EVP_CIPHER_CTX_free(ctx);
        expected.resize(16);

        const Rijndael cipher(16, key);
        Bytes block = plain;
        cipher.EncryptBlock(block);
        EXPECT_EQ(block, expected) << "round " << round;
    }
}

TEST(RijndaelTest, RefusesUnsupportedSizes) {
    // Rijndael as designed also allows 24-byte blocks and 20-byte keys; this class takes neither.
    EXPECT_THROW(Rijndael(24, Sequence(32)), std::invalid_argument);
    EXPECT_THROW(Rijndael(32, Sequence(20)), std::invalid_argument);
    const Rijndael cipher(32, Sequence(32));
    // The block must match the size given to the constructor, here 32, even though 16 is a valid
    // size for another instance.
    Bytes shortBlock(16);
    EXPECT_THROW(cipher.EncryptBlock(shortBlock), std::invalid_argument);
}

// ---- The cipher helper ----

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
// Key and vector are taken as 32 characters, one byte each, not as hex digits for 16 bytes. The
// vector's length equals the cipher block of 32 bytes.
constexpr const char* kIV = "fedcba9876543210fedcba9876543210";

class CryptLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before SetKeys, so whatever that call logs is also searched for the secrets
        // in TearDown. The callback captures this and must be removed before the fixture is
        // destroyed.
        listener_ = engine::Debug::AddListener(
            [this](const std::string& msg, const std::string&, engine::LogType type) {
                std::lock_guard lock(mutex_);
                logs_.push_back({msg, type});
            });
        ASSERT_TRUE(CryptLib::SetKeys({kKey, kIV}));
        Clear();
    }
    void TearDown() override {
        // Removing the listener first means that nothing is added to logs_ after Clear has moved
        // the last messages, and history_ can then be read without the lock.
        engine::Debug::RemoveListener(listener_);
        CryptLib::ClearKeys();
        // Key and vector never reach the log.
        Clear();
        for (const auto& l : history_) {
            EXPECT_EQ(l.message.find(kKey), std::string::npos);
            EXPECT_EQ(l.message.find(kIV), std::string::npos);
        }
    }
    // Returns the error messages since the last Clear, oldest first; other log types are left out,
    // so they do not disturb the counts.
    std::vector<std::string> Errors() {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& l : logs_)
            if (l.type == engine::LogType::Error) out.push_back(l.message);
        return out;
    }
    // Moves the messages to history_ instead of dropping them, because TearDown must still search
    // everything a test logged.
    void Clear() {
        std::lock_guard lock(mutex_);
        history_.insert(history_.end(), logs_.begin(), logs_.end());
        logs_.clear();
    }

private:
    struct Entry {
        std::string message;
        engine::LogType type;
    };
    int listener_ = 0;
    std::mutex mutex_;
    std::vector<Entry> logs_, history_;
};

TEST_F(CryptLibTest, KnownCipherTexts) {
    // Worked out with the separate plain implementation described above (CBC, PKCS #7).
    const std::pair<const char*, const char*> cases[] = {
        {"A", "fc728b0867be6d4adf5fc27550fdffbd38ffafc7f4eb666ef1fe9d0ad20f8e43"},
        {"Hello, Quillmere!", "1571cb55f2ad5a00a13bc3097bec7729754e98495482394c8a77897a3d480026"},
        {"\xE9\xAD\x81\xE5\x8C\x97\xE5\x85\x8B caf\xC3\xA9 \xE2\x98\x83 \xF0\x9D\x84\x9E",
         "85bf1e345164c91addf27ae0905bbaf0231e76b3ce0af769ce355b902586f6ba"},
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
         "cd2aefc35dbd923d61fe1ded4a0b367c5e20aa4faf822303256525a593d3c7c0"
         "123b3474e8abcbc744bb9e53956eb1cf89a91380bc8c713775f0d7cfbc377fe6"},
    };
    // The text of 32 x's fills a block exactly, so padding adds a second block and 64 bytes are
    // expected; the shorter texts give 32.
    for (const auto& [text, hex] : cases) {
        auto bytes = CryptLib::EncryptStringToBytes(text);
        ASSERT_TRUE(bytes) << text;
        EXPECT_EQ(*bytes, FromHex(hex)) << text;
        EXPECT_EQ(CryptLib::DecryptStringFromBytes(*bytes), text);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CryptLibTest, LengthsAreWholeBlocksWithPaddingAlwaysAdded) {
    // The cipher length is (n / 32 + 1) * 32. With 31 bytes one byte of padding completes the
    // block; with 32 a whole block of padding follows, giving 64, so the padding can be told from
    // the text when decrypting.
    const std::pair<std::size_t, std::size_t> cases[] = {{1, 32}, {31, 32}, {32, 64}, {33, 64}, {64, 96}};
    for (const auto& [textBytes, cipherBytes] : cases) {
        auto bytes = CryptLib::EncryptStringToBytes(std::string(textBytes, 'q'));
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->size(), cipherBytes) << textBytes;
    }
}

TEST_F(CryptLibTest, RoundTripsAnyText) {
    std::string longText;
    for (int i = 0; i < 300; ++i) longText += "\xE5\x9F\x8E\xE9\x95\x87 town ";
    // The long text is 300 * 12 = 3600 bytes and spans 113 blocks. The last text needs its
    // explicit length of 10, as a plain literal would end at the nul.
    const std::string texts[] = {"a", " ", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x8E\xA9 hat", longText,
                                 std::string("nul\0inside", 10)};
    for (const auto& t : texts) {
        auto bytes = CryptLib::EncryptStringToBytes(t);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(CryptLib::DecryptStringFromBytes(*bytes), t);
    }
}

TEST_F(CryptLibTest, LeadingByteOrderMarkIsRemoved) {
    // Text that starts with the mark therefore does not come back byte for byte. The test sees the
    // result of both calls and does not tell which of them drops the mark.
    auto bytes = CryptLib::EncryptStringToBytes("\xEF\xBB\xBFhi");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(CryptLib::DecryptStringFromBytes(*bytes), "hi");
}

TEST_F(CryptLibTest, MissingInputKeyOrVectorIsLoggedInThatOrder) {
    EXPECT_FALSE(CryptLib::EncryptStringToBytes(""));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"plainText"}));
    Clear();
    EXPECT_EQ(CryptLib::DecryptStringFromBytes({}), "");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"cipherText"}));
    Clear();

    // Made while the keys are still set, so that the later decryptions have real input and get as
    // far as the key and vector checks.
    const auto sample = *CryptLib::EncryptStringToBytes("sample");
    CryptLib::ClearKeys();
    EXPECT_FALSE(CryptLib::EncryptStringToBytes(""));  // the input is checked first
    EXPECT_FALSE(CryptLib::EncryptStringToBytes("x"));
    EXPECT_EQ(CryptLib::DecryptStringFromBytes(sample), "");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"plainText", "Key", "Key"}));
    Clear();

    // The refused pair still leaves its key in place: the calls below complain about IV and not
    // about Key.
    EXPECT_FALSE(CryptLib::SetKeys({kKey, ""}));
    Clear();
    EXPECT_FALSE(CryptLib::EncryptStringToBytes("x"));
    EXPECT_EQ(CryptLib::DecryptStringFromBytes(sample), "");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"IV", "IV"}));
}

TEST_F(CryptLibTest, SettingsOtherThan32AsciiCharactersAreRefused) {
    const CryptLib::Keys bad[] = {
        {"0123456789abcdef0123456789abcde", kIV},                     // 31 characters
        {kKey, "fedcba9876543210fedcba9876543210X"},                  // 33 characters
        {"0123456789abcdef0123456789abcd\xC3\xA9", kIV},              // 32 bytes, not ASCII
    };
    for (const auto& keys : bad) {
        EXPECT_FALSE(CryptLib::SetKeys(keys));
        EXPECT_FALSE(Errors().empty());
        Clear();
        // SetUp had installed a good pair, so this failure shows that refused settings also put
        // the earlier pair out of use.
        EXPECT_FALSE(CryptLib::EncryptStringToBytes("x"));
        Clear();
    }
}

TEST_F(CryptLibTest, DamagedOrForeignCipherTextFailsCleanly) {
    // The text has 27 bytes and encrypts to one block of 32. Lengths 31, 33 and 5 are not whole
    // blocks; the flipped and the zeroed inputs are, and fail on what they decrypt to. Each case
    // must give an empty string and exactly one error.
    const auto good = *CryptLib::EncryptStringToBytes("The airship leaves at dawn.");
    Bytes truncated(good.begin(), good.end() - 1);
    Bytes extended = good;
    extended.push_back(0);
    Bytes lastByteFlipped = good;
    lastByteFlipped.back() ^= 0x5A;
    const Bytes cases[] = {truncated, extended, lastByteFlipped, Bytes(32, 0), Bytes(5, 1)};
    for (const auto& c : cases) {
        EXPECT_EQ(CryptLib::DecryptStringFromBytes(c), "");
        EXPECT_EQ(Errors().size(), 1u);
        Clear();
    }

    // This key has a valid length, so SetKeys accepts it and the mismatch shows only when
    // decrypting.
    ASSERT_TRUE(CryptLib::SetKeys({"another key of 32 characters....", kIV}));
    EXPECT_EQ(CryptLib::DecryptStringFromBytes(good), "");
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(CryptLibTest, TextThatIsNotUtf8IsNotEncrypted) {
    // The byte 0xFF cannot occur in UTF-8, so the text is refused as a whole instead of being
    // encrypted with a replacement.
    EXPECT_FALSE(CryptLib::EncryptStringToBytes("bad \xFF byte"));
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(CryptLibTest, UrlSafeBase64) {
    // Standard base64 gives "+/8=" for these two bytes; here '-' stands for '+', '_' for '/' and
    // ',' for '='.
    EXPECT_EQ(CryptLib::Base64Encode_Url({0xFB, 0xFF}), "-_8,");
    EXPECT_EQ(CryptLib::Base64Decode_Url("-_8,"), (Bytes{0xFB, 0xFF}));
    EXPECT_EQ(CryptLib::Base64Encode_Url({}), "");
    // Empty text decodes to an empty byte list, which differs from the missing value that marks
    // bad input below.
    EXPECT_EQ(CryptLib::Base64Decode_Url(""), Bytes{});

    // 256 is 85 * 3 + 1, so the encoding ends in padding, and the search for '=' tests its
    // replacement too.
    const Bytes all = Sequence(256);
    const std::string text = CryptLib::Base64Encode_Url(all);
    EXPECT_EQ(text.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(CryptLib::Base64Decode_Url(text), all);

    auto cipher = *CryptLib::EncryptStringToBytes("\xE5\xA5\x96\xE5\x8A\xB1 reward");
    auto back = CryptLib::Base64Decode_Url(CryptLib::Base64Encode_Url(cipher));
    ASSERT_TRUE(back);
    EXPECT_EQ(CryptLib::DecryptStringFromBytes(*back), "\xE5\xA5\x96\xE5\x8A\xB1 reward");
    EXPECT_TRUE(Errors().empty());

    // The three faults are missing padding, characters outside the alphabet, and padding before
    // the last digit.
    for (const char* bad : {"-_8", "!!!!", "-_,8"}) {
        EXPECT_FALSE(CryptLib::Base64Decode_Url(bad)) << bad;
        EXPECT_EQ(Errors().size(), 1u) << bad;
        Clear();
    }
}

}  // namespace
