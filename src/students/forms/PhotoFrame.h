#pragma once

#include <QFrame>
#include <QPixmap>

// The trainee's photograph, 3 × 4, or a placeholder inviting a click.
class PhotoFrame : public QFrame
{
    Q_OBJECT
public:
    explicit PhotoFrame(QWidget *parent = nullptr);

    // False when the file is not a picture; the frame then shows the placeholder.
    bool setPicture(const QString &path);
    void clearPicture();
    bool hasPicture() const { return !m_picture.isNull(); }

    QSize sizeHint() const override { return {120, 160}; }
    QSize minimumSizeHint() const override { return {90, 120}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
};
