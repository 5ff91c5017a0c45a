/*
 * Builds a fixed sample scene of images, filters, a mask, a nine-slice panel, buttons and texts on
 * the stage it is given. The textures are painted here with QPainter, so no art files are needed.
 * buildEngineDemo wraps them in display objects at hand-set positions, most of them on the GPU
 * layer and a veil with its text on the overlay. Nothing is kept between calls.
 */
#include "EngineDemo.h"

#include "engine/display/BlurFilter.h"
#include "engine/display/Button.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/DropShadowFilter.h"
#include "engine/display/GlowFilter.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

using namespace engine::display;

namespace {

// A small colourful picture: sky, sun, hill and a house.
TexturePtr pictureTexture()
{
    // The new image holds undefined pixels; the sky fill covers all of them, so no clearing is
    // needed as in the other textures.
    QImage img(240, 160, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 160);
    sky.setColorAt(0, QColor(90, 170, 255));
    sky.setColorAt(1, QColor(200, 235, 255));
    p.fillRect(img.rect(), sky);
    p.setBrush(QColor(255, 200, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(190, 40), 24, 24);
    p.setBrush(QColor(70, 180, 80));
    // The ellipse runs from x -60 to 300 and y 100 to 240, so only its upper part falls inside the
    // picture and reads as a hill.
    p.drawEllipse(QRectF(-60, 100, 360, 140));
    p.setBrush(QColor(230, 90, 70));
    // The roof's base lies at y 90, where the wall starts, and spans x 50 to 130 over a wall from
    // 60 to 120: eaves of 10 on each side.
    p.drawPolygon(QPolygonF({QPointF(50, 90), QPointF(90, 55), QPointF(130, 90)}));
    p.setBrush(QColor(250, 240, 220));
    p.drawRect(QRectF(60, 90, 60, 45));
    p.setBrush(QColor(120, 80, 50));
    // The door ends at 108 + 27 = 135, level with the wall's foot at 90 + 45.
    p.drawRect(QRectF(82, 108, 16, 27));
    return Texture::fromImage(img);
}

// White on transparent, so the same shape works as a mask and as a base for a tint.
TexturePtr circleTexture(int diameter)
{
    QImage img(diameter, diameter, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(0, 0, diameter, diameter));
    return Texture::fromImage(img);
}

// A 60 × 60 rounded panel with a 20-pixel border: stretched as nine slices.
TexturePtr panelTexture()
{
    QImage img(60, 60, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 120, 30), 6));
    p.setBrush(QColor(255, 243, 210));
    // The 6-pixel pen is centred on the outline, so the inset of 3 brings the stroke just to the
    // image's edge. The outer corner radius is 16 + 3 = 19, which stays within the 20-pixel border
    // that must not stretch.
    p.drawRoundedRect(QRectF(3, 3, 54, 54), 16, 16);
    return Texture::fromImage(img);
}

// The label is painted into the pixels, so each wording needs a texture of its own.
TexturePtr buttonTexture(const QColor &top, const QColor &bottom, const QString &label)
{
    QImage img(200, 70, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 70);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(140), 3));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 196, 66), 30, 30);
    // The font is asked for by family name; Qt substitutes another when it is not installed, and
    // the look of the text then changes.
    QFont f(QStringLiteral("黑体"));
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 200, 70), Qt::AlignCenter, label);
    return Texture::fromImage(img);
}

// The default width equals that of the picture texture, so a caption placed at a picture's x has
// the same extent.
TextField *label(const QString &text, double x, double y, double w = 240)
{
    auto *t = new TextField(w, 30, text);
    t->setFontName(QStringLiteral("黑体"));
    t->setFontSize(20);
    t->setColor(QColor(60, 60, 60));
    t->setPosition(x, y);
    return t;
}

} // namespace

void buildEngineDemo(Stage &stage)
{
    stage.setBackgroundColor(QColor(245, 245, 240));
    Sprite *gpu = stage.gpuRoot();
    // Four images share this one texture, so what differs between them comes from their filters or
    // mask.
    const TexturePtr picture = pictureTexture();

    auto *title = new TextField(1200, 70, QStringLiteral("你好，小朋友！欢迎来到学习乐园"));
    title->setFontName(QStringLiteral("黑体"));
    title->setFontSize(48);
    title->setBold(true);
    title->setColor(QColor(40, 90, 160));
    title->setPosition(40, 20);
    title->setFilter(new DropShadowFilter(3, 0.785, Qt::black, 0.4, 3));
    gpu->addChild(title);

    auto *plain = new Image(picture);
    // The top row steps by 280: a picture of 240 and a gap of 40. Pictures end at y 280, and their
    // captions start at 285.
    plain->setPosition(40, 120);
    gpu->addChild(plain);
    gpu->addChild(label(QStringLiteral("原图"), 40, 285));

    auto *blurred = new Image(picture);
    blurred->setPosition(320, 120);
    blurred->setFilter(new BlurFilter(8, 8));
    gpu->addChild(blurred);
    gpu->addChild(label(QStringLiteral("模糊滤镜"), 320, 285));

    auto *grey = new Image(picture);
    grey->setPosition(600, 120);
    auto *greyFilter = new ColorMatrixFilter;
    greyFilter->setSaturation(-1);
    grey->setFilter(greyFilter);
    gpu->addChild(grey);
    gpu->addChild(label(QStringLiteral("灰色滤镜"), 600, 285));

    // A sprite (picture and text) masked by a circle.
    auto *masked = new Sprite;
    masked->setPosition(880, 120);
    auto *inside = new Image(picture);
    masked->addChild(inside);
    auto *maskText = new TextField(200, 40, QStringLiteral("圆形遮罩"));
    maskText->setFontName(QStringLiteral("黑体"));
    maskText->setFontSize(28);
    maskText->setColor(Qt::white);
    maskText->setPosition(20, 100);
    masked->addChild(maskText);
    auto *circle = new Image(circleTexture(156));
    // Centres the circle on the 240 x 160 picture: (240 - 156) / 2 = 42 and (160 - 156) / 2 = 2.
    // The position is relative to the masked sprite, not the stage.
    circle->setPosition(42, 2);
    masked->setMask(circle);
    gpu->addChild(masked);
    gpu->addChild(label(QStringLiteral("遮罩"), 880, 285));

    // The inner rectangle leaves 20 pixels on each side of the 60-pixel texture. At 360 x 200 the
    // stretched middle is 320 x 160, the size of the text field below, which is offset by the same
    // 20.
    auto *panel = new Scale9Image(panelTexture(), QRectF(20, 20, 20, 20));
    panel->setPosition(40, 340);
    panel->setSize(360, 200);
    gpu->addChild(panel);
    auto *panelText = new TextField(
        320, 160, QStringLiteral("九宫格面板：角不变形，边和中间拉伸。文字自动换行，居中对齐。"));
    panelText->setFontName(QStringLiteral("黑体"));
    panelText->setFontSize(24);
    panelText->setPosition(60, 360);
    gpu->addChild(panelText);

    auto *up = new Button(buttonTexture(QColor(110, 200, 90), QColor(60, 150, 50), QStringLiteral("开始")));
    up->setPosition(460, 370);
    gpu->addChild(up);
    gpu->addChild(label(QStringLiteral("按钮（弹起）"), 460, 450, 200));
    auto *down = new Button(buttonTexture(QColor(110, 200, 90), QColor(60, 150, 50), QStringLiteral("开始")));
    down->setPosition(700, 370);
    // The state is set by hand, since no touch takes place while the scene is built.
    down->setState(Button::State::Down);
    gpu->addChild(down);
    gpu->addChild(label(QStringLiteral("按钮（按下）"), 700, 450, 200));

    auto *glowing = new Image(circleTexture(60));
    // The circle's centre is x 1020, the same as that of its caption, which starts at 900 and is
    // 240 wide.
    glowing->setPosition(990, 380);
    auto *tint = new ColorMatrixFilter;
    tint->setTint(QColor(255, 120, 0), 1.0);
    // The white circle gets its orange from the tint, which stands before the glow in the list.
    glowing->setFilters({tint, new GlowFilter(QColor(255, 230, 0), 1.0, 12, 2)});
    gpu->addChild(glowing);
    gpu->addChild(label(QStringLiteral("发光"), 900, 450));

    // The overlay: drawn above the GPU layer.
    auto *veil = new Quad(520, 150, QColor(20, 40, 80, 235));
    // The veil covers x 700 to 1220 and y 540 to 690. Its alpha of 235 out of 255 lets a trace of
    // the layer below show through.
    veil->setPosition(700, 540);
    stage.overlayRoot()->addChild(veil);
    auto *veilText = new TextField(520, 150, QStringLiteral("第二显示层（覆盖层）在上面"));
    veilText->setFontName(QStringLiteral("黑体"));
    veilText->setFontSize(30);
    veilText->setColor(Qt::white);
    veilText->setPosition(700, 540);
    stage.overlayRoot()->addChild(veilText);
    auto *under = new TextField(700, 60, QStringLiteral("下面是 GPU 层的文字，被覆盖层挡住一部分"));
    under->setFontName(QStringLiteral("黑体"));
    under->setFontSize(30);
    under->setColor(QColor(160, 30, 30));
    under->setHAlign(Qt::AlignLeft);
    // The field spans x 440 to 1140, so it starts in the open and runs under the veil from 700 on.
    // It is added after the veil yet stays beneath it: the layer decides, not the order of adding.
    under->setPosition(440, 580);
    gpu->addChild(under);
}
