#pragma once

#include <QPixmap>
#include <QWidget>

// A picture control: shows one 48 x 48 image at its top left corner, drawn with transparency
// over whatever lies beneath it.
class CBitmapWnd : public QWidget {
    Q_OBJECT

public:
    explicit CBitmapWnd(QWidget* parent = nullptr);

    // Replaces the image held so far by the program bitmap with that id (see ProgramBitmaps.h);
    // an unknown id leaves the control empty.
    void SetBitmap(int resourceId);
    [[nodiscard]] const QPixmap& Image() const { return m_image; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image;
};
