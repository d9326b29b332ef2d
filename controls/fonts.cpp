/*
 * Registers the IPA families that Qt falls back on when a Japanese font is not installed, and
 * builds fonts sized in pixels, independent of the screen's DPI.
 */
#include "controls/fonts.h"

#include <QString>

namespace kinji {

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral(u"ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral(u"ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral(u"ＭＳ 明朝"), QStringLiteral("IPAMincho"));
}

QFont LayoutFont(const char16_t* family, int pixelHeight) {
    QFont font(QString::fromUtf16(family));
    font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace kinji
