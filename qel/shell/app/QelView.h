#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <future>

// The main window's client area: the background picture stretched over it, with the program
// version, the connection status and the agent's name drawn on top.
class CQelView : public QWidget {
    Q_OBJECT

public:
    // The background picture is the one being read by picture, when given; else its reading
    // starts here.
    explicit CQelView(QWidget* parent = nullptr, std::future<QImage> picture = {});

    // First update: makes the font, then the status texts.
    void OnInitialUpdate();
    // Rebuilds the version text, the status text and colour, and repaints.
    void UpdateStatus();

    [[nodiscard]] const QString& VersionText() const { return versionText_; }
    [[nodiscard]] const QString& StatusText() const { return statusText_; }
    [[nodiscard]] QColor StatusColour() const { return statusColour_; }
    [[nodiscard]] bool HasPicture() const { return !Picture().isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnDraw(QPainter& painter);
    // The background picture, once decoded: waits for the decoding the constructor started.
    [[nodiscard]] const QImage& Picture() const;

    mutable std::future<QImage> decoding_;  // the picture until Picture() takes it
    mutable QImage picture_;
    QPixmap scaled_;  // the picture at the last drawn size
    QFont font_;
    QColor statusColour_;
    QString statusText_;
    QString versionText_;
};
