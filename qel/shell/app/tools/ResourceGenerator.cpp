// Draws the main program's pictures at build time: the main window's background (a JPEG of a
// forest with a timber yard), the application icon and the login icon.
//
//   qel_resgen <output folder>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Canvas size in pixels; Ridge::At divides x by kWidth, so every ridge runs the same span of its
// sines across the full width.
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

// A smooth ridge line: a few sines with random phases.
class Ridge {
public:
    // Four phases in [0, 6.2832), about one turn, are drawn from the shared generator, so each
    // ridge built consumes four values and the order of construction shifts every later draw.
    Ridge(std::mt19937& rng, double base, double amplitude, double roughness)
        : base_(base), amplitude_(amplitude)
    {
        std::uniform_real_distribution<double> phase(0.0, 6.2832);
        for (int i = 0; i < 4; ++i)
            phases_.push_back(phase(rng));
        roughness_ = roughness;
    }

    // The weights 0.55, 0.28, 0.12 and 0.05 sum to 1.0, so with roughness 1 the line stays within
    // base ± amplitude; roughness scales only the two fastest sines. Screen y grows downward, so a
    // positive sum lifts the line: the far ridge (base 500, amplitude 120) ranges over y 380 to
    // 620.
    double At(double x) const
    {
        const double t = x / kWidth;
        double y = std::sin(t * 2.1 * 3.1416 + phases_[0]) * 0.55
                   + std::sin(t * 4.7 * 3.1416 + phases_[1]) * 0.28
                   + std::sin(t * 9.3 * 3.1416 + phases_[2]) * 0.12 * roughness_
                   + std::sin(t * 21.0 * 3.1416 + phases_[3]) * 0.05 * roughness_;
        return base_ - y * amplitude_;
    }

    // The region below the ridge: from the bottom-left corner along the line sampled every 8
    // pixels (x 0 to 1600, 201 points) to the bottom-right corner, closed.
    QPainterPath Area() const
    {
        QPainterPath path;
        path.moveTo(0, kHeight);
        for (int x = 0; x <= kWidth; x += 8)
            path.lineTo(x, At(x));
        path.lineTo(kWidth, kHeight);
        path.closeSubpath();
        return path;
    }

private:
    double base_;
    double amplitude_;
    double roughness_ = 1.0;
    std::vector<double> phases_;
};

// Linear blend per channel: t = 0 gives a, t = 1 gives b, 0.5 the midpoint; the result is opaque
// whatever the inputs' alpha.
QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A fir tree standing on (x, ground), of the given height; lit from the right.
void DrawFir(QPainter& p, double x, double ground, double height, const QColor& colour)
{
    const double width = height * 0.42;
    const double trunk = height * 0.1;
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(colour, QColor(60, 40, 25), 0.5));
    p.drawRect(QRectF(x - width * 0.05, ground - trunk, width * 0.1, trunk));
    const int tiers = 5;
    for (int i = 0; i < tiers; ++i) {
        // Tops step 0.17 of the height down from the tip and bottoms step 0.11 up to the trunk
        // top: for height 100 on ground 0, tier 0 spans -100 to -54 and tier 4 spans -32 to -10,
        // so the tiers overlap and each lower one is painted over the one above.
        const double top = ground - height + height * 0.17 * i;
        const double bottom = ground - trunk - (tiers - 1 - i) * height * 0.11;
        // Half-width grows from 0.2 of the width on the top tier to 0.5 on the lowest, so only the
        // bottom tier spans the full width.
        const double half = width * (0.25 + 0.75 * (i + 1) / tiers) / 2.0;
        QPainterPath tier;
        tier.moveTo(x, top);
        tier.lineTo(x + half, bottom);
        tier.quadTo(x, bottom + height * 0.03, x - half, bottom);
        tier.closeSubpath();
        p.setBrush(colour);
        p.drawPath(tier);
        // A paler wedge on the right half only, its lower edge ending 0.15 of the half-width right
        // of the axis, gives the light from the right.
        QPainterPath light;
        light.moveTo(x, top);
        light.lineTo(x + half, bottom);
        light.quadTo(x + half * 0.5, bottom + height * 0.015, x + half * 0.15, bottom);
        light.closeSubpath();
        p.setBrush(Mix(colour, QColor(190, 200, 120), 0.18));
        p.drawPath(light);
    }
}

void DrawForestBand(QPainter& p, std::mt19937& rng, const Ridge& ridge, double minH, double maxH,
                    double spacing, const QColor& colour, double from = 0, double to = kWidth)
{
    std::uniform_real_distribution<double> size(minH, maxH);
    std::uniform_real_distribution<double> jitter(-spacing * 0.4, spacing * 0.4);
    // Planned positions run every spacing from `from` to `to`, each moved by up to 40% of the
    // spacing; trees stand 8% of maxH below the ridge so their bases sink into the hill. Each tree
    // takes two draws from rng.
    for (double x = from; x <= to; x += spacing) {
        const double tx = x + jitter(rng);
        DrawFir(p, tx, ridge.At(tx) + maxH * 0.08, size(rng), colour);
    }
}

// One log seen from its cut end: bark rim, pale wood, growth rings, a radial crack.
void DrawLogEnd(QPainter& p, std::mt19937& rng, QPointF c, double r)
{
    std::uniform_real_distribution<double> wobble(-0.04, 0.04);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(92, 60, 36));
    // The bark is the full ellipse, flattened to 0.97; the wood disc of 0.86 r covers all but a
    // rim, its gradient centred up and to the left.
    p.drawEllipse(c, r, r * 0.97);
    QRadialGradient wood(c + QPointF(-r * 0.2, -r * 0.2), r);
    wood.setColorAt(0, QColor(238, 206, 150));
    wood.setColorAt(1, QColor(205, 160, 100));
    p.setBrush(wood);
    const double inner = r * 0.86;
    p.drawEllipse(c, inner, inner * 0.97);
    p.setBrush(Qt::NoBrush);
    // Rings step by 0.14 from 0.15 of the wood radius, each jittered by up to ±0.04 and shifted
    // 0.04 r right; pen widths never fall below one pixel.
    for (double f = 0.15; f < 0.85; f += 0.14) {
        p.setPen(QPen(QColor(170, 120, 70, 150), std::max(1.0, r * 0.03)));
        const double k = f + wobble(rng);
        p.drawEllipse(c + QPointF(r * 0.04, 0), inner * k, inner * k * 0.95);
    }
    p.setPen(QPen(QColor(130, 85, 45, 180), std::max(1.0, r * 0.035)));
    p.drawLine(c, c + QPointF(inner * 0.7, -inner * 0.35));
}

void DrawLogPile(QPainter& p, std::mt19937& rng, double left, double ground, double r)
{
    // The shadow is centred 5 r right of `left`, the middle of the five-log bottom row, which is
    // 10 r wide.
    QRadialGradient shadow(QPointF(left + r * 5, ground + r * 0.1), r * 6);
    shadow.setColorAt(0, QColor(60, 50, 30, 110));
    shadow.setColorAt(1, QColor(60, 50, 30, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(left + r * 5, ground + r * 0.1), r * 6.5, r * 0.9);
    // Rows of 5, 4, 3 and 2 logs, 14 in all. Each row rises 1.72 r rather than 2 r and starts r
    // further right, so its logs sit in the gaps below; with r = 28 the bottom centres sit 28
    // above the ground, 56 apart.
    const int rows[] = {5, 4, 3, 2};
    for (int row = 0; row < 4; ++row) {
        const double y = ground - r - row * r * 1.72;
        const double x0 = left + r + row * r;
        for (int i = 0; i < rows[row]; ++i) {
            std::uniform_real_distribution<double> vary(0.9, 1.05);
            DrawLogEnd(p, rng, QPointF(x0 + i * r * 2.0, y), r * vary(rng));
        }
    }
}

QImage DrawBackground()
{
    // With a fixed seed, each run makes the same random choices; everything below draws from this
    // one generator in order, so adding or moving a draw changes all that follows.
    std::mt19937 rng(1734);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kHeight * 0.62);
    sky.setColorAt(0.0, QColor(176, 208, 238));
    sky.setColorAt(0.55, QColor(214, 230, 240));
    sky.setColorAt(1.0, QColor(246, 234, 206));
    p.fillRect(image.rect(), sky);

    QRadialGradient sun(QPointF(kWidth * 0.74, kHeight * 0.40), kWidth * 0.35);
    sun.setColorAt(0.0, QColor(255, 246, 214, 230));
    sun.setColorAt(0.08, QColor(255, 238, 196, 160));
    sun.setColorAt(1.0, QColor(255, 238, 196, 0));
    p.fillRect(image.rect(), sun);

    p.setPen(Qt::NoPen);
    std::uniform_real_distribution<double> cx(0, kWidth), cy(kHeight * 0.08, kHeight * 0.32);
    std::uniform_real_distribution<double> cw(90, 220);
    for (int i = 0; i < 9; ++i) {
        const QPointF c(cx(rng), cy(rng));
        const double w = cw(rng);
        for (int k = 0; k < 5; ++k) {
            p.setBrush(QColor(255, 255, 255, 40));
            p.drawEllipse(c + QPointF((k - 2) * w * 0.35, (k % 2) * 8.0), w * 0.55, w * 0.16);
        }
    }

    // Ridges from far to near get a lower base, a smaller swing and less roughness; they are
    // painted back to front so each hides the one behind.
    const Ridge far(rng, kHeight * 0.50, kHeight * 0.12, 1.0);
    const Ridge middle(rng, kHeight * 0.60, kHeight * 0.07, 0.8);
    const Ridge near(rng, kHeight * 0.71, kHeight * 0.035, 0.5);
    const Ridge edge(rng, kHeight * 0.80, kHeight * 0.01, 0.2);

    p.setBrush(QColor(164, 184, 204));
    p.drawPath(far.Area());
    DrawForestBand(p, rng, far, 10, 18, 7, QColor(140, 164, 180));
    p.setBrush(QColor(128, 158, 160));
    p.drawPath(middle.Area());
    DrawForestBand(p, rng, middle, 18, 30, 10, QColor(98, 132, 128));
    p.setBrush(QColor(92, 128, 96));
    p.drawPath(near.Area());
    DrawForestBand(p, rng, near, 40, 70, 17, QColor(58, 96, 70));

    // Morning haze between the hills and the yard.
    QLinearGradient haze(0, kHeight * 0.66, 0, kHeight * 0.80);
    haze.setColorAt(0, QColor(240, 240, 225, 0));
    haze.setColorAt(1, QColor(240, 240, 225, 120));
    p.fillRect(QRectF(0, kHeight * 0.66, kWidth, kHeight * 0.14), haze);

    // The edge band is split, leaving no planned positions between 0.33 and 0.36 of the width,
    // with the right part taller.
    DrawForestBand(p, rng, edge, 110, 170, 34, QColor(36, 74, 50), kWidth * 0.36, kWidth);
    DrawForestBand(p, rng, edge, 90, 130, 40, QColor(42, 82, 56), 0, kWidth * 0.33);

    // The timber yard: a pale, sandy clearing that keeps the status lines readable.
    QLinearGradient yard(0, kHeight * 0.79, 0, kHeight);
    yard.setColorAt(0, QColor(200, 206, 150));
    yard.setColorAt(0.25, QColor(226, 220, 182));
    yard.setColorAt(1, QColor(242, 236, 214));
    // The yard fills below the edge ridge after the edge trees, hiding their sunken bases along
    // the ridge line.
    QPainterPath ground = edge.Area();
    p.setBrush(yard);
    p.drawPath(ground);
    std::uniform_real_distribution<double> gx(0, kWidth), gy(kHeight * 0.82, kHeight);
    for (int i = 0; i < 900; ++i) {
        p.setBrush(QColor(170, 160, 120, 40));
        p.drawEllipse(QPointF(gx(rng), gy(rng)), 2.5, 1.2);
    }

    DrawFir(p, kWidth * 0.985, kHeight * 0.86, kHeight * 0.62, QColor(30, 64, 42));
    DrawFir(p, kWidth * 0.93, kHeight * 0.83, kHeight * 0.44, QColor(34, 70, 46));
    DrawLogPile(p, rng, kWidth * 0.70, kHeight * 0.955, 28);

    p.end();
    return image;
}

// Drawn in a 64-unit space scaled to the requested size, so at 256 each unit is 4 pixels; the
// transparent fill keeps the corners outside the rounded square clear.
QImage DrawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient bg(0, 0, 64, 64);
    bg.setColorAt(0, QColor(0x8F, 0x9C, 0xFB));
    bg.setColorAt(1, QColor(0x1C, 0x36, 0x60));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    // A broad fir of three tiers reads better than the landscape's slim ones at icon sizes.
    p.setBrush(QColor(110, 70, 40));
    p.drawRect(QRectF(22, 46, 6, 9));
    const QColor greens[] = {QColor(46, 125, 70), QColor(60, 145, 82), QColor(78, 165, 96)};
    // Tiers 20 tall with tops at 8, 19 and 30 and half-widths 10, 14.5 and 19 around x 25; the
    // lowest spans 6 to 44 at y 50, painted over the top of the trunk.
    for (int tier = 0; tier < 3; ++tier) {
        const double top = 8 + tier * 11.0;
        const double half = 10 + tier * 4.5;
        QPainterPath path;
        path.moveTo(25, top);
        path.lineTo(25 + half, top + 20);
        path.lineTo(25 - half, top + 20);
        path.closeSubpath();
        p.setBrush(greens[tier]);
        p.drawPath(path);
    }
    std::mt19937 rng(7);
    DrawLogEnd(p, rng, QPointF(46, 48), 9);
    p.end();
    return image;
}

QImage DrawLoginIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    // A database drum with a key in front of it.
    QLinearGradient drum(8, 0, 44, 0);
    drum.setColorAt(0, QColor(70, 110, 170));
    drum.setColorAt(0.5, QColor(150, 190, 235));
    drum.setColorAt(1, QColor(50, 80, 140));
    p.setPen(QPen(QColor(30, 50, 90), 1.5));
    p.setBrush(drum);
    p.drawRect(QRectF(8, 12, 36, 34));
    p.drawEllipse(QRectF(8, 40, 36, 12));
    p.setPen(Qt::NoPen);
    // Drawn without a pen, this strip hides the upper half of the bottom ellipse's outline and the
    // body's lower edge, leaving only the curved bottom; its 0.75 inset keeps the side lines of
    // the 1.5 pen.
    p.drawRect(QRectF(8.75, 40, 34.5, 6));
    p.setPen(QPen(QColor(30, 50, 90), 1.5));
    p.setBrush(QColor(180, 210, 245));
    p.drawEllipse(QRectF(8, 6, 36, 12));
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree: a start of 180° and a span of 180° draw the lower
    // half of each ellipse, the drum's bands.
    p.drawArc(QRectF(8, 18, 36, 12), 180 * 16, 180 * 16);
    p.drawArc(QRectF(8, 29, 36, 12), 180 * 16, 180 * 16);
    QPen key(QColor(120, 80, 10), 2);
    p.setPen(key);
    QRadialGradient gold(QPointF(44, 40), 10);
    gold.setColorAt(0, QColor(255, 230, 120));
    gold.setColorAt(1, QColor(215, 160, 30));
    p.setBrush(gold);
    p.drawEllipse(QPointF(46, 42), 8, 8);
    p.setBrush(QColor(255, 255, 255, 0));
    p.drawEllipse(QPointF(46, 42), 2.5, 2.5);
    // One path: the shaft runs down and to the left from the bow, and two short strokes at right
    // angles to it form the teeth.
    QPainterPath shaft;
    shaft.moveTo(40, 47);
    shaft.lineTo(28, 59);
    shaft.moveTo(31, 56);
    shaft.lineTo(34, 59);
    shaft.moveTo(34, 53);
    shaft.lineTo(37, 56);
    p.setPen(QPen(QColor(215, 160, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(shaft);
    p.end();
    return image;
}

bool Save(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "qel_resgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qel_resgen <output folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    // && stops at the first failure, so later files are not written and the exit code is 1; wrong
    // usage gives 2.
    const bool ok = Save(DrawBackground(), out + "/background.jpg", "JPG", 88)
                    && Save(DrawAppIcon(256), out + "/app.png", "PNG")
                    && Save(DrawLoginIcon(64), out + "/login.png", "PNG");
    return ok ? 0 : 1;
}
