/*
 * Holds the crypto functions to published results and to inputs they must refuse. Outputs are
 * compared byte for byte with known values written in hex; then single bits, lengths and range
 * limits are changed to see the call fail, which shows as an empty optional or false. Fresh keys
 * have no known value, so two of them are checked against each other.
 */
#include "app/platform/crypto.hpp"

#include <set>

#include <gtest/gtest.h>

namespace quillet {
namespace {

// Takes two hex digits per byte, so the text needs an even length; std::stoi throws where it finds
// no digit.
std::string unhex(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

// Works on its own copy and turns just the lowest bit; at() throws for an index past the end.
std::string flipped(std::string bytes, std::size_t index) {
    bytes.at(index) ^= 1;
    return bytes;
}

TEST(Crypto, Sha256WholeAndInPieces) {
    const std::string of_nothing = unhex("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256({}), of_nothing);
    EXPECT_EQ(sha256("abc"), unhex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));

    // A million letters in pieces that do not fit the 64-byte blocks of SHA-256: 1000 is 15 blocks
    // and 40 bytes, so the rest must carry over to the next piece.
    Sha256 digest;
    for (int i = 0; i < 1000; ++i) {
        digest.update(std::string(1000, 'a'));
    }
    EXPECT_EQ(digest.finish(), unhex("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"));
    // finish() starts the digest afresh, so a second call gives the hash of nothing.
    EXPECT_EQ(digest.finish(), of_nothing);
}

TEST(Crypto, HkdfGivesTheVectorsOfRfc5869) {
    const std::string material(22, '\x0b');
    // 42 bytes need two rounds of the 32-byte hash, the second cut to 10.
    EXPECT_EQ(hkdf_sha256(unhex("000102030405060708090a0b0c"), material, unhex("f0f1f2f3f4f5f6f7f8f9"), 42),
              unhex("3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865"));
    EXPECT_EQ(hkdf_sha256({}, material, {}, 42),
              unhex("8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8"));
    EXPECT_EQ(hkdf_sha256("salt", {}, "info", 16).size(), 16u);
}

// Test cases 1, 2 and 16 of McGrew and Viega's description of GCM.
TEST(Crypto, GcmGivesThePublishedVectorsAndRefusesAnyChange) {
    const std::string zeros(16, '\0');
    const std::string zero_nonce(kGcmNonceBytes, '\0');
    // With no plaintext the result is the 16-byte tag alone. Opening it gives an empty string,
    // which is success and differs from an empty optional.
    EXPECT_EQ(aes_gcm_seal(zeros, zero_nonce, {}), unhex("58e2fccefa7e3061367f1d57a4e7455a"));
    EXPECT_EQ(aes_gcm_open(zeros, zero_nonce, unhex("58e2fccefa7e3061367f1d57a4e7455a")), "");
    EXPECT_EQ(aes_gcm_seal(zeros, zero_nonce, zeros),
              unhex("0388dace60b6a392f328c2b971b2fe78ab6e47d42cec13bdf53a67b21257bddf"));

    // 32 bytes, where the key above has 16: the length chooses between AES-256 and AES-128.
    const std::string key = unhex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
    const std::string nonce = unhex("cafebabefacedbaddecaf888");
    const std::string associated = unhex("feedfacedeadbeeffeedfacedeadbeefabaddad2");
    const std::string plain = unhex(
        "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
        "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b39");
    const std::string sealed = unhex(
        "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
        "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662"
        "76fc6ece0f4e1768cddf8853bb2d551b");
    EXPECT_EQ(aes_gcm_seal(key, nonce, plain, associated), sealed);
    EXPECT_EQ(aes_gcm_open(key, nonce, sealed, associated), plain);

    EXPECT_FALSE(aes_gcm_open(key, nonce, sealed, flipped(associated, 0)));
    // The first 60 bytes are the text and the last 16 the tag. Both are changed, and every shorter
    // length is tried, also those too short for a tag.
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        EXPECT_FALSE(aes_gcm_open(key, nonce, flipped(sealed, i), associated)) << i;
        EXPECT_FALSE(aes_gcm_open(key, nonce, sealed.substr(0, i), associated)) << i;
    }
}

TEST(Crypto, EcdhGivesTheVectorOfRfc5903AndRefusesBadPoints) {
    const auto key = P256Key::from_scalar(unhex("c88f01f510d9ac3f70a292daa2316de544e9aab8afe84049c62a9c57862d1433"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->public_key(), unhex("04dad0b65394221cf9b051e1feca5787d098dfe637fc90b9ef945d0c3772581180"
                                       "5271a0461cdb8252d61f1c456fa3e59ab1f45b33accf5f58389e0577b8990bb3"));
    const std::string peer = unhex(
        "04d12dfb5289c8d4f81208b70270398c342296970a0bccb74c736fc7554494bf63"
        "56fbf3ca366cc23e8157854c13c58d6aac23f046ada30f8353e74f33039872ab");
    EXPECT_EQ(key->agree(peer), unhex("d6840f6b42f6edafd13116e0e12565202fef8e9ece7dce03812464d04b9442de"));

    // The curve has a point with x = 0. Written with x = p it must not pass for the same one.
    const std::string y_at_zero = unhex("66485c780e2f83d72433bd5d84a06bb6541c2af31dae871728bf856a174f93f4");
    const std::string prime = unhex("ffffffff00000001000000000000000000000000ffffffffffffffffffffffff");
    EXPECT_TRUE(key->agree('\4' + std::string(32, '\0') + y_at_zero));
    // In turn: x equal to the prime, y off by one bit, a wrong first byte, one byte too many, the
    // 33-byte compressed form, the point 0, 0, which is not on the curve, and nothing.
    for (const std::string& bad : {'\4' + prime + y_at_zero, flipped(peer, 64), flipped(peer, 0), peer + '\0',
                                   '\3' + peer.substr(1, 32), '\4' + std::string(64, '\0'), std::string()}) {
        EXPECT_FALSE(key->agree(bad));
    }
}

TEST(Crypto, APrivateKeyLiesBetweenZeroAndTheOrder) {
    const std::string order = unhex("ffffffff00000000ffffffffffffffffbce6faada7179e84f3b9cac2fc632551");
    // The order ends in 51, so the flipped one ends in 50: one less, the largest key allowed.
    EXPECT_TRUE(P256Key::from_scalar(flipped(order, 31)));
    EXPECT_FALSE(P256Key::from_scalar(order));
    EXPECT_FALSE(P256Key::from_scalar(std::string(32, '\0')));
    // As a number this would be in range; the length of 31 bytes rules it out.
    EXPECT_FALSE(P256Key::from_scalar(std::string(31, '\1')));

    // 379 times the generator is the first multiple whose x begins with a zero byte.
    const auto key = P256Key::from_scalar(std::string(30, '\0') + "\x01\x7b");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->public_key().size(), kP256PointBytes);
    // The zero must stay: without it x would have 31 bytes, and the point 64 instead of 65.
    EXPECT_EQ(key->public_key()[1], '\0');
}

TEST(Crypto, FreshKeysDifferAndAgree) {
    const P256Key ours = P256Key::generate();
    const P256Key theirs = P256Key::generate();
    EXPECT_NE(ours.public_key(), theirs.public_key());
    EXPECT_EQ(ours.agree(theirs.public_key()).value(), theirs.agree(ours.public_key()).value());
}

TEST(Crypto, EcdsaGivesTheVectorOfRfc6979) {
    const auto key = P256Key::from_scalar(unhex("c9afa9d845ba75166b5c215767b1d6934e50c3db36e89b127b8a622b120f6721"));
    ASSERT_TRUE(key);
    // The nonce comes from the key and the message, not from chance, so the signature can be
    // compared. It is r and s, 32 bytes each, with no wrapping.
    EXPECT_EQ(key->sign("sample"), unhex("efd48b2aacb6a8fd1140dd9cd45e81d69d2c877b56aaf991c34d0ea84eaf3716"
                                         "f7cb1c942d657c41d436c7a1b6e29f65f3e900dbb9aff4064dc4ab2f843acda8"));
}

TEST(Crypto, Ed25519AcceptsTheVectorsOfRfc8032AndNothingNearThem) {
    EXPECT_TRUE(ed25519_verify(unhex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a"), {},
                               unhex("e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e06522490155"
                                     "5fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b")));

    const std::string key = unhex("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
    const std::string r = unhex("92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da");
    const std::string s = unhex("085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00");
    EXPECT_TRUE(ed25519_verify(key, "r", r + s));
    EXPECT_FALSE(ed25519_verify(key, "s", r + s));
    EXPECT_FALSE(ed25519_verify(flipped(key, 0), "r", r + s));
    EXPECT_FALSE(ed25519_verify(key.substr(1), "r", r + s));

    // Adding the group's order to s leaves the equation true, so it takes a check that s is below
    // the order to refuse this one. Without it a signature would have a second valid form.
    const std::string s_plus_order = unhex("f52db7415978abc61b2c2eb6aeebfca0387b2eaeb4302aeeb00d291612bb0c10");
    for (const std::string& bad : {flipped(r, 0) + s, r + flipped(s, 0), r + s_plus_order, r, r + s + '\0',
                                   std::string(64, '\0'), std::string(64, '\xff'), std::string()}) {
        EXPECT_FALSE(ed25519_verify(key, "r", bad));
    }
}

TEST(Crypto, RandomValuesDoNotRepeat) {
    EXPECT_EQ(random_bytes(0), "");
    EXPECT_EQ(random_bytes(24).size(), 24u);
    // The extra brackets keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((std::set{random_u64(), random_u64(), random_u64()}.size()), 3u);
}

TEST(Crypto, SealingForTheUserHidesAndRestores) {
    // The length is given because of the zero byte inside, where a plain literal would end after
    // 11 characters.
    const std::string secret("the phone's\0keys", 16);
    const auto sealed = seal_for_user(secret);
    ASSERT_TRUE(sealed);
    EXPECT_FALSE(sealed->contains("phone"));
    EXPECT_EQ(unseal_for_user(*sealed), secret);
    EXPECT_FALSE(unseal_for_user(flipped(*sealed, sealed->size() - 1)));
    EXPECT_FALSE(unseal_for_user("not sealed"));
    EXPECT_FALSE(unseal_for_user({}));
}

}  // namespace
}  // namespace quillet
