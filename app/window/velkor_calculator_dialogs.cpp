// The three information boxes behind the header buttons; they only inform.
#include "velkor_calculator.h"

#include "identity.h"
#include "look.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace velkor {
namespace {

// Shown in the about box alone; the header shows name, version and site without it.
const QString DEVELOPER = QStringLiteral("Deniz Aydemir");

// Each argument becomes one line and an empty QString() a blank one: {a, QString(), b} gives
// "a\n\nb", with no break after the last.
QString lines(std::initializer_list<QString> texts) {
    return QStringList(texts).join(u'\n');
}

// Blocks its caller: exec() runs its own event loop until the box closes, so the box can live on
// the stack. How it was closed is ignored.
void inform(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    // button() finds the button because the constructor was given Ok; without that flag it would
    // return null.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam")); // Qt would say "OK"
    box.setStyleSheet(dialog_style());
    box.exec();
}

} // namespace

void VelkorCalculator::show_about() {
    inform(this, QStringLiteral("Hakkında"),
           lines({APP_NAME + u' ' + APP_VERSION, QString(),
                  QStringLiteral("Geliştirici: ") + DEVELOPER,
                  QStringLiteral("Web Sitesi: ") + APP_SITE, APP_COPYRIGHT, QString(),
                  QStringLiteral(
                      "Qt 6 tabanlı modern, koyu/neon arayüzlü profesyonel hesap makinesi.")}));
}

// Fixed text that reads nothing from the window: when a listed feature changes, the list must be
// edited here too.
void VelkorCalculator::show_settings() {
    inform(this, QStringLiteral("Ayarlar"),
           lines({QStringLiteral("Ayarlar bölümü"), QString(), QStringLiteral("Aktif özellikler:"),
                  QStringLiteral("• Neon mavi tema"), QStringLiteral("• Kompakt pencere düzeni"),
                  QStringLiteral("• Klavye kısayolları açık"),
                  QStringLiteral("• İşlem geçmişi paneli açık"), QString(),
                  QStringLiteral("Gelecek sürümde tema kaydetme ve pencere boyutu ayarları "
                                 "eklenebilir.")}));
}

// The examples assume degrees, as angle_mode says: sin(30) is 0.5, and sqrt(144)+5^2 is 12 + 25 =
// 37, as in the history's sample rows.
void VelkorCalculator::show_help() {
    inform(
        this, QStringLiteral("Yardım"),
        lines({QStringLiteral("Kullanım Yardımı"), QString(), QStringLiteral("Enter: Hesapla"),
               QStringLiteral("Esc: Temizle"), QStringLiteral("Ctrl+C: Sonucu kopyala"),
               QStringLiteral("F9: İşaret değiştir"), QString(), QStringLiteral("Örnek işlemler:"),
               QStringLiteral("255+6505"), QStringLiteral("sqrt(144)+5^2"),
               QStringLiteral("sin(30)"), QStringLiteral("log(1000)"), QString(),
               QStringLiteral("Not: Bilimsel fonksiyonlarda derece modu varsayılan olarak "
                              "aktiftir.")}));
}

} // namespace velkor
