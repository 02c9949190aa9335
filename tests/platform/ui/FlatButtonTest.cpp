// The flat button's face: a picture-only button draws what a tool button in the same state draws, and
// renders each look once, so a flash between two colours renders two faces and then only copies them.
#include "platform/ui/FlatButton.h"

#include "platform/ui/Colors.h"

#include <QImage>
#include <QPainter>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QPixmap disc()
{
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::darkRed);
    painter.drawEllipse(2, 2, 20, 20);
    return picture;
}

// A tool button as the flat button was before it kept faces: the same picture, colours and size.
void lookAlike(QToolButton &plain, quint32 color, bool enabled)
{
    plain.setAutoRaise(true);
    plain.setIcon(QIcon(disc()));
    plain.setIconSize(QSize(24, 24));
    plain.setToolButtonStyle(Qt::ToolButtonIconOnly);
    ui::setBackColor(&plain, color);
    plain.setEnabled(enabled);
    plain.resize(36, 36);
}

} // namespace

TEST(FlatButton, FlashesFromTwoRenderedFacesThatMatchAToolButton)
{
    constexpr quint32 Light = 0xCBE3C8;
    constexpr quint32 Pane = 0x79A696;
    ui::FlatButton button;
    button.setPicture(disc());
    button.resize(36, 36);
    button.show();

    struct Step
    {
        quint32 color;
        bool enabled;
        int renders; // faces rendered after the step
    };
    const Step steps[] = {
        {Light, true, 1}, {Pane, true, 2},   {Light, true, 2}, {Pane, true, 2},
        {Light, true, 2}, {Light, false, 3}, {Pane, false, 4}, {Light, true, 4},
    };
    for (const Step &step : steps) {
        button.setBackColor(step.color);
        button.setEnabled(step.enabled);
        const QImage drawn = button.grab().toImage();
        QToolButton plain;
        lookAlike(plain, step.color, step.enabled);
        EXPECT_EQ(drawn, plain.grab().toImage()) << std::hex << step.color << " enabled " << step.enabled;
        EXPECT_EQ(button.renderCount(), step.renders) << std::hex << step.color << " enabled " << step.enabled;
    }
}

TEST(FlatButton, CaptionIsDrawnStraightOntoTheButton)
{
    ui::FlatButton button;
    button.setCaption(QStringLiteral(" Cash Entry"));
    button.resize(120, 30);
    button.grab();
    EXPECT_EQ(button.renderCount(), 0);
}
