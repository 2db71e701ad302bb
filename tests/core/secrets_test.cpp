/*
 * Tries the rules that tell secrets from ordinary text on short lines: assignments to a telling
 * key, tokens with a known prefix, and passwords inside addresses.
 */
#include "app/core/secrets.hpp"

namespace quillet {
namespace {

TEST(Secrets, AnAssignmentNeedsASecretKeyAndALiteralValue) {
    for (const char* line : {"password = abc123xy", "export API_KEY=abc123xyz", R"(  "db.Token": "abc123", )",
                             "ŞIFRE: çğüöş1", "client_secret='a1b2c3';"}) {
        EXPECT_TRUE(has_secret_assignment(line)) << line;
    }
    // The value needs letters and digits together and at least six characters, so abc12 fails
    // where abc123 passes. References such as ${TOKEN_1}, values with a space, and keys that
    // merely resemble a secret one are refused too.
    for (const char* line :
         {"password = abcdefgh", "password = 12345678", "password=abc12", "token=${TOKEN_1}", "token = process.env.T1",
          "token: abc 123xyz", "tokens=abc123xyz", "password abc123xyz", "note: password=abc123xyz", "token=,;", ""}) {
        EXPECT_FALSE(has_secret_assignment(line)) << line;
    }
}

TEST(Secrets, TokensMustBeLongEnough) {
    // The prefix counts towards the length: 3 + 17 = 20 is enough, and for the next kind 5 + 35 =
    // 40. Exactly two dots are needed there, so a third fails despite 41 characters.
    EXPECT_TRUE(has_token_prefix("sk-" + std::string(17, 'a')));
    EXPECT_FALSE(has_token_prefix("sk-" + std::string(16, 'a')));
    EXPECT_FALSE(has_token_prefix("SK-" + std::string(40, 'a')));
    EXPECT_TRUE(is_jwt_like("eyJ.." + std::string(35, 'a')));
    EXPECT_FALSE(is_jwt_like("eyJ.." + std::string(34, 'a')));
    EXPECT_FALSE(is_jwt_like("eyJ..." + std::string(35, 'a')));
}

TEST(Secrets, APasswordEndsAtTheLastAtSignOfTheAuthority) {
    // The first slash ends the authority, so the @ in a@b is ignored and the password runs from
    // the first colon to the last @ before that slash.
    EXPECT_EQ(address_password("db://me:p@s:s@host/a@b"), "p@s:s");
    EXPECT_EQ(address_password("db://:pw@host"), "pw");
    for (const char* text : {"db://me:@host", "db://me@host:80", "db://host:80/a@b", "me:pw@host"}) {
        EXPECT_EQ(address_password(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace quillet
