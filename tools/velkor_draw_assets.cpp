// Draws the window icon and the header logo into assets/:
//   velkor_draw_assets <assets folder>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// A neon "V" on a dark rounded tile, cyan fading into violet.
QImage draw_mark(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QLinearGradient tile(0, 0, s, s);
    tile.setColorAt(0, QColor("#0d274d"));
    tile.setColorAt(1, QColor("#030712"));
    p.setPen(QPen(QColor("#2bd8ff"), s * 0.035));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.2, s * 0.2);

    QPainterPath v;
    v.moveTo(s * 0.24, s * 0.26);
    v.lineTo(s * 0.5, s * 0.76);
    v.lineTo(s * 0.76, s * 0.26);
    QLinearGradient stroke(0, s * 0.26, s, s * 0.76);
    stroke.setColorAt(0, QColor("#16c4ff"));
    stroke.setColorAt(1, QColor("#b174ff"));
    // Two faint wide strokes for the glow, then the gradient stroke itself.
    QColor glow("#2bd8ff");
    for (const auto& [width, alpha] : {std::pair{0.2, 50}, {0.14, 90}}) {
        glow.setAlpha(alpha);
        p.setPen(QPen(glow, s * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(v);
    }
    p.setPen(QPen(QBrush(stroke), s * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(v);
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "kullanım: velkor_draw_assets <assets klasörü>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const bool logo = draw_mark(240).save(dir + "/velkor_calculator_logo.png");
    QImageWriter icon(dir + "/velkor_calculator.ico", "ico");
    const bool ico = icon.write(draw_mark(64));
    return logo && ico ? 0 : 1;
}
