// Runs zbarimg, and so is built natively only.

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/phone/pairing/qr_codewords.hpp"
#include "app/phone/pairing/qr_symbol.hpp"

namespace quillet::phone {
namespace {

/// A portable bitmap with two pixels a module, in its quiet zone.
std::string bitmap_of(const QrSymbol& symbol) {
    // Four modules of quiet zone on each side make the 8, and two pixels a module the factor. A
    // symbol of 21 modules gives 2 * 29 = 58 pixels.
    const int side = 2 * (symbol.size() + 8);
    std::string bitmap = fmt::format("P1 {0} {0}\n", side);
    const auto inside = [&](int module) { return module >= 0 && module < symbol.size(); };
    for (int pixel = 0; pixel < side * side; ++pixel) {
        // Column 8 is the first one inside: 8 / 2 - 4 = 0. Smaller columns give negative modules,
        // which inside() keeps away from the rows.
        const int x = pixel % side / 2 - 4;
        const int y = pixel / side / 2 - 4;
        bitmap += inside(x) && inside(y) ? symbol.rows[y][x] : '0';
    }
    return bitmap + '\n';
}

bool scans_as(const QrSymbol& symbol, const std::string& text) {
    // The text stands between single quotes in a shell command, so it must not contain one itself.
    const auto command = fmt::format("test \"$(zbarimg -q --raw --nodbus -Sdisable -Sqr.enable pbm:-)\" = '{}'", text);
    std::FILE* scanner = popen(command.c_str(), "w");
    if (!scanner) return false;
    std::fputs(bitmap_of(symbol).c_str(), scanner);
    // Waits for the shell to finish; zero means that the scanned text was equal.
    return pclose(scanner) == 0;
}

TEST(QrCode, EveryFormatInUseIsReadBackWhenFull) {
    std::string text;
    while (const std::optional<QrFormat> format = qr_format_for(text.size() + 1)) {
        // Gives characters from '?' to '{', so no quote can occur.
        text += static_cast<char>('?' + text.size() * text.size() % 61);
        // Goes on until one more byte would need another format, so each format is scanned with
        // its last byte in use.
        if (qr_format_for(text.size() + 1) == format) continue;
        const QrSymbol symbol = encode_qr(text).value();
        EXPECT_EQ(symbol.size(), 17 + 4 * format->version);
        EXPECT_TRUE(scans_as(symbol, text)) << text.size() << " bytes";
    }
    // This is what version 40 holds at level M.
    EXPECT_EQ(text.size(), 2331u);
    EXPECT_FALSE(encode_qr(text + 'x'));
}

TEST(QrCode, SpareRoomGoesToErrorCorrection) {
    // The smallest version wins, then its strongest level that fits. Level L is passed over: it
    // would hold 15 bytes in version 1, but they move to version 2.
    EXPECT_EQ(qr_format_for(7), (QrFormat{1, QrLevel::h}));
    EXPECT_EQ(qr_format_for(11), (QrFormat{1, QrLevel::q}));
    EXPECT_EQ(qr_format_for(14), (QrFormat{1, QrLevel::m}));
    EXPECT_EQ(qr_format_for(15), (QrFormat{2, QrLevel::q}));
}

}  // namespace
}  // namespace quillet::phone
