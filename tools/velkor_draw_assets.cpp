// Draws the program's pictures from code, so they can be made again:
//   velkor_draw_assets <top of the source tree>
// writes assets/velkor_calculator_logo.png, assets/velkor_calculator.ico (16 to 256 px inside)
// and the desktop icon set packaging/icons/<n>x<n>/velkor_calculator.png.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cstdio>

namespace {

constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};
// The header shows the logo in 60×60; 240 px keeps it sharp up to 400 % scaling.
constexpr int LOGO_SIZE = 240;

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
    p.setPen(QPen(QColor("#2bd8ff"), qMax(1.0, s * 0.035)));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.2, s * 0.2);

    QPainterPath v;
    v.moveTo(s * 0.24, s * 0.26);
    v.lineTo(s * 0.5, s * 0.76);
    v.lineTo(s * 0.76, s * 0.26);
    QLinearGradient stroke(0, s * 0.26, s, s * 0.76);
    stroke.setColorAt(0, QColor("#16c4ff"));
    stroke.setColorAt(1, QColor("#b174ff"));
    // Two faint wide strokes for the glow, then the gradient stroke itself; the glow only
    // muddies the smallest sizes.
    if (size >= 32) {
        QColor glow("#2bd8ff");
        for (const auto& [width, alpha] : {std::pair{0.2, 50}, {0.14, 90}}) {
            glow.setAlpha(alpha);
            p.setPen(QPen(glow, s * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(v);
        }
    }
    p.setPen(QPen(QBrush(stroke), s * (size >= 32 ? 0.09 : 0.12), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(v);
    return image;
}

void put16(QByteArray& out, quint16 v) {
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), 2);
}
void put32(QByteArray& out, quint32 v) {
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), 4);
}

// One icon image as a 32-bit bottom-up DIB with its (all-clear) AND mask.
QByteArray dib(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int n = image.width();
    const int mask_stride = ((n + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, n);
    put32(out, 2 * n); // colour rows plus mask rows
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, n * n * 4 + mask_stride * n);
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x)
            put32(out, image.pixel(x, y)); // BGRA in memory
    out.append(QByteArray(qsizetype(mask_stride) * n, '\0'));
    return out;
}

QByteArray png(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// Qt's ICO writer stores a single image; a window icon wants every size.
QByteArray ico() {
    QList<QByteArray> images;
    for (int size : ICON_SIZES) // 256 px as PNG, as Windows stores it
        images.append(size == 256 ? png(draw_mark(size)) : dib(draw_mark(size)));
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, quint16(images.size()));
    quint32 offset = 6 + 16 * images.size();
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = ICON_SIZES[i];
        out.append(char(size == 256 ? 0 : size));
        out.append(char(size == 256 ? 0 : size));
        out.append(2, '\0');
        put16(out, 1);
        put16(out, 32);
        put32(out, quint32(images[i].size()));
        put32(out, offset);
        offset += images[i].size();
    }
    for (const QByteArray& image : images)
        out.append(image);
    return out;
}

bool write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char* argv[]) {
    // Drawing needs no screen: work without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "kullanım: velkor_draw_assets <kaynak ağacının kökü>\n");
        return 2;
    }
    const QDir top(QString::fromLocal8Bit(argv[1]));
    bool ok = write(top.filePath("assets/velkor_calculator_logo.png"), png(draw_mark(LOGO_SIZE)));
    ok = write(top.filePath("assets/velkor_calculator.ico"), ico()) && ok;
    for (int size : ICON_SIZES) {
        const QString path =
            top.filePath(QStringLiteral("packaging/icons/%1x%1/velkor_calculator.png").arg(size));
        ok = write(path, png(draw_mark(size))) && ok;
    }
    return ok ? 0 : 1;
}
