// screen_repaint X Y WIDTH HEIGHT [PICTURE.png]
//
// Checks that the windows showing in a rectangle of the screen paint it: it
// covers the rectangle with a window of a colour none of ours uses, takes it
// away, and waits until the screen there shows none of that colour. A window
// that does not paint what the X server exposes keeps the cover's pixels (Qt
// windows have no background the server would fill), whatever lay beneath it
// before. With PICTURE, what the screen finally shows there is saved.
// Exit status 0 when repainted, 1 when not, 2 when the check cannot be made.
//
// The screen is read from the root window's pixels (QScreen::grabWindow), as
// a person sees it; pictures taken with xwd -root show a Qt window lying
// wholly inside another one black (README).
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <iostream>
#include <optional>

namespace {

constexpr QRgb CoverColour = qRgb(255, 0, 254);
constexpr int WaitMilliseconds = 10000;

QImage screenAt(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

qint64 coverPixels(const QImage& shown)
{
    qint64 count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            count += (line[x] & RGB_MASK) == (CoverColour & RGB_MASK);
    }
    return count;
}

// A window above every other, outside the window manager's hands, that takes
// no focus: the keyboard stays where the run left it.
class Cover : public QWidget {
public:
    explicit Cover(const QRect& area)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint
                               | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(CoverColour));
        setPalette(colours);
        setAutoFillBackground(true);
        setGeometry(area);
    }
};

std::optional<QRect> areaFrom(const QStringList& arguments)
{
    if (arguments.size() != 5 && arguments.size() != 6)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool isNumber = false;
        numbers[i] = arguments[i + 1].toInt(&isNumber);
        if (!isNumber)
            return std::nullopt;
    }
    const QRect area(numbers[0], numbers[1], numbers[2], numbers[3]);
    return area.isEmpty() ? std::nullopt : std::optional(area);
}

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const std::optional<QRect> area = areaFrom(arguments);
    if (!area) {
        std::cerr << "usage: screen_repaint X Y WIDTH HEIGHT [PICTURE.png]\n";
        return 2;
    }
    const qint64 pixels = qint64(area->width()) * area->height();
    {
        Cover cover(*area);
        cover.show();
        if (!QTest::qWaitFor([&] { return coverPixels(screenAt(*area)) == pixels; }, WaitMilliseconds)) {
            std::cerr << "screen_repaint: the cover did not show on the screen\n";
            return 2;
        }
    }
    QImage shown;
    const bool repainted = QTest::qWaitFor(
        [&] {
            shown = screenAt(*area);
            return coverPixels(shown) == 0;
        },
        WaitMilliseconds);
    if (arguments.size() == 6 && !shown.save(arguments[5])) {
        std::cerr << "screen_repaint: cannot write " << arguments[5].toStdString() << '\n';
        return 2;
    }
    if (!repainted)
        std::cerr << "screen_repaint: " << coverPixels(shown) << " of " << pixels << " pixels not repainted\n";
    return repainted ? 0 : 1;
}
