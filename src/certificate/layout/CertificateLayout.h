#pragma once

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// One text object of a layout: where it sits on the blank (millimetres from
// the top-left corner of the printable area) and how its text looks. The
// program fills objects it knows by name; the others print their own text.
struct LayoutObject
{
    QString name;
    QRectF rect; // mm
    QString fontFamily = QStringLiteral("Times New Roman");
    double fontSize = 8; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    QString text;

    bool operator==(const LayoutObject &) const = default;
};

// A certificate layout: the sheet, its margins and the text objects, kept
// as a JSON file that the school may adjust in the designer.
struct CertificateLayout
{
    QSizeF pageSize { 210, 148 }; // mm, as the sheet lies (landscape when wider)
    QMarginsF margins { 10, 10, 10, 10 };
    QList<LayoutObject> objects;

    bool landscape() const { return pageSize.width() > pageSize.height(); }
    int indexOf(const QString &name) const;
    const LayoutObject *find(const QString &name) const;

    QByteArray toJson() const;
    // Nothing, with the reason, for text that is not one of our layouts or
    // that holds impossible values (a negative size, an object off the sheet).
    static std::optional<CertificateLayout> fromJson(const QByteArray &json, QString *error = nullptr);

    // Reads a layout file; the error names the file.
    static std::optional<CertificateLayout> load(const QString &path, QString *error = nullptr);
    // Writes the whole file or nothing.
    bool save(const QString &path, QString *error = nullptr) const;

    bool operator==(const CertificateLayout &) const = default;
};
