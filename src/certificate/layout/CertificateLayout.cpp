/*
 * Converts certificate layouts to and from JSON and reads and writes them as files. toJson writes
 * sizes rounded to hundredths of a millimetre and leaves out font flags and texts that are unset.
 * fromJson reads them back with the same defaults, so a saved layout reads back equal. fromJson
 * checks the format tag and version, the sheet, the margins and every object, and rejects the
 * whole file on the first problem found, so no partial layout is returned. load adds a size limit
 * and the file name to the error, and save replaces the file in one step.
 */
#include "certificate/layout/CertificateLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>

namespace {

const QString Format = QStringLiteral("tarvelin-certificate-layout");
constexpr int Version = 1;
// Anything beyond an A3 sheet is not a certificate blank.
constexpr double MaxSide = 420;

// Only the horizontal part is written. alignFrom always adds AlignVCenter, so for example
// AlignLeft|AlignTop is saved as "left" and reads back as AlignLeft|AlignVCenter. Any alignment
// without left, right or justify is saved as "center".
QString alignText(Qt::Alignment a)
{
    if (a & Qt::AlignLeft)
        return QStringLiteral("left");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("center");
}

std::optional<Qt::Alignment> alignFrom(const QString &s)
{
    if (s == QLatin1String("left"))
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (s == QLatin1String("right"))
        return Qt::AlignRight | Qt::AlignVCenter;
    if (s == QLatin1String("justify"))
        return Qt::AlignJustify | Qt::AlignVCenter;
    // A missing "align" key reads as an empty string, so it means centred.
    if (s == QLatin1String("center") || s.isEmpty())
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return std::nullopt;
}

// Hundredths of a millimetre are more than any printer holds, and the files stay readable.
double mm(double v) { return std::round(v * 100) / 100; }

// Reads key as a finite number into out. A missing key, a non-number or an infinite value fails
// and sets why, which the caller adds to its own message.
bool number(const QJsonObject &o, const char *key, double *out, QString *why)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble() || !std::isfinite(v.toDouble())) {
        *why = QStringLiteral("нет числа «%1»").arg(QLatin1String(key));
        return false;
    }
    *out = v.toDouble();
    return true;
}

} // namespace

// The first object with that name, or -1. Names are unique once fromJson has accepted a layout.
int CertificateLayout::indexOf(const QString &name) const
{
    for (int i = 0; i < objects.size(); ++i)
        if (objects.at(i).name == name)
            return i;
    return -1;
}

const LayoutObject *CertificateLayout::find(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &objects.at(i);
}

QByteArray CertificateLayout::toJson() const
{
    QJsonObject page {
        { QStringLiteral("width"), mm(pageSize.width()) },
        { QStringLiteral("height"), mm(pageSize.height()) },
        { QStringLiteral("orientation"), landscape() ? QStringLiteral("landscape") : QStringLiteral("portrait") },
        { QStringLiteral("margins"),
            QJsonObject { { QStringLiteral("left"), mm(margins.left()) }, { QStringLiteral("top"), mm(margins.top()) },
                { QStringLiteral("right"), mm(margins.right()) }, { QStringLiteral("bottom"), mm(margins.bottom()) } } },
    };
    QJsonArray list;
    for (const LayoutObject &o : objects) {
        QJsonObject font { { QStringLiteral("family"), o.fontFamily }, { QStringLiteral("size"), o.fontSize } };
        // False flags and empty texts are left out; on reading, a missing flag is false and a
        // missing text is empty.
        if (o.bold)
            font.insert(QStringLiteral("bold"), true);
        if (o.italic)
            font.insert(QStringLiteral("italic"), true);
        if (o.underline)
            font.insert(QStringLiteral("underline"), true);
        QJsonObject item { { QStringLiteral("name"), o.name }, { QStringLiteral("x"), mm(o.rect.x()) },
            { QStringLiteral("y"), mm(o.rect.y()) }, { QStringLiteral("width"), mm(o.rect.width()) },
            { QStringLiteral("height"), mm(o.rect.height()) }, { QStringLiteral("font"), font },
            { QStringLiteral("align"), alignText(o.alignment) } };
        if (!o.text.isEmpty())
            item.insert(QStringLiteral("text"), o.text);
        list.append(item);
    }
    const QJsonObject root { { QStringLiteral("format"), Format }, { QStringLiteral("version"), Version },
        { QStringLiteral("page"), page }, { QStringLiteral("objects"), list } };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<CertificateLayout> CertificateLayout::fromJson(const QByteArray &json, QString *error)
{
    QString why;
    auto refuse = [&](const QString &reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError)
        return refuse(QStringLiteral("файл повреждён (%1, позиция %2)").arg(parse.errorString()).arg(parse.offset));
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value(QStringLiteral("format")).toString() != Format)
        return refuse(QStringLiteral("это не шаблон свидетельства"));
    // A missing version reads as 0 and is accepted; only versions newer than this code are
    // refused.
    if (root.value(QStringLiteral("version")).toInt() > Version)
        return refuse(QStringLiteral("шаблон создан более новой версией программы"));

    CertificateLayout layout;
    const QJsonObject page = root.value(QStringLiteral("page")).toObject();
    double w = 0, h = 0;
    if (!number(page, "width", &w, &why) || !number(page, "height", &h, &why))
        return refuse(QStringLiteral("размер листа: %1").arg(why));
    // For example 210 × 148 passes, while 15 × 148 or 210 × 500 is refused.
    if (w < 20 || h < 20 || w > MaxSide || h > MaxSide)
        return refuse(QStringLiteral("недопустимый размер листа %1 × %2 мм").arg(w).arg(h));
    layout.pageSize = QSizeF(w, h);
    const QJsonObject m = page.value(QStringLiteral("margins")).toObject();
    double l = 0, t = 0, r = 0, b = 0;
    if (!number(m, "left", &l, &why) || !number(m, "top", &t, &why) || !number(m, "right", &r, &why)
        || !number(m, "bottom", &b, &why))
        return refuse(QStringLiteral("поля листа: %1").arg(why));
    // The margins must leave a printable area; with w = 210, l = 10 and r = 10 that area is 190 mm
    // wide, and l + r = 210 would be refused.
    if (l < 0 || t < 0 || r < 0 || b < 0 || l + r >= w || t + b >= h)
        return refuse(QStringLiteral("недопустимые поля листа"));
    layout.margins = QMarginsF(l, t, r, b);

    const QJsonValue list = root.value(QStringLiteral("objects"));
    if (!list.isArray())
        return refuse(QStringLiteral("нет списка полей"));
    const QSizeF area(w - l - r, h - t - b);
    for (const QJsonValue &v : list.toArray()) {
        // An entry that is not an object becomes an empty object and is refused as an object
        // without a name.
        const QJsonObject o = v.toObject();
        LayoutObject obj;
        obj.name = o.value(QStringLiteral("name")).toString().trimmed();
        if (obj.name.isEmpty())
            return refuse(QStringLiteral("поле без имени"));
        if (layout.indexOf(obj.name) >= 0)
            return refuse(QStringLiteral("поле «%1» встречается дважды").arg(obj.name));
        double x = 0, y = 0, ow = 0, oh = 0;
        if (!number(o, "x", &x, &why) || !number(o, "y", &y, &why) || !number(o, "width", &ow, &why)
            || !number(o, "height", &oh, &why))
            return refuse(QStringLiteral("поле «%1»: %2").arg(obj.name, why));
        // An object may reach into the margins (blanks are often printed close to
        // the edge) but never off the sheet.
        if (ow <= 0 || oh <= 0 || x < -l || y < -t || x + ow > area.width() + r + 0.01
            || y + oh > area.height() + b + 0.01)
            return refuse(QStringLiteral("поле «%1» выходит за пределы листа").arg(obj.name));
        obj.rect = QRectF(x, y, ow, oh);
        const QJsonObject font = o.value(QStringLiteral("font")).toObject();
        // Without a font object the defaults of LayoutObject stay; a font object without a bold,
        // italic or underline flag turns that flag off.
        if (!font.isEmpty()) {
            obj.fontFamily = font.value(QStringLiteral("family")).toString(obj.fontFamily);
            obj.fontSize = font.value(QStringLiteral("size")).toDouble(obj.fontSize);
            obj.bold = font.value(QStringLiteral("bold")).toBool();
            obj.italic = font.value(QStringLiteral("italic")).toBool();
            obj.underline = font.value(QStringLiteral("underline")).toBool();
        }
        // Written as a negation so that a size that is not a number also fails the check.
        if (!(obj.fontSize >= 4 && obj.fontSize <= 72))
            return refuse(QStringLiteral("поле «%1»: недопустимый размер шрифта").arg(obj.name));
        const auto align = alignFrom(o.value(QStringLiteral("align")).toString());
        if (!align)
            return refuse(QStringLiteral("поле «%1»: неизвестное выравнивание").arg(obj.name));
        obj.alignment = *align;
        obj.text = o.value(QStringLiteral("text")).toString();
        layout.objects.append(obj);
    }
    return layout;
}

std::optional<CertificateLayout> CertificateLayout::load(const QString &path, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Файл шаблона «%1» не открывается: %2").arg(name, file.errorString());
        return std::nullopt;
    }
    // A layout is a few kilobytes; a huge file is not one of ours.
    if (file.size() > 4 * 1024 * 1024) {
        if (error)
            *error = QStringLiteral("Файл «%1» не является шаблоном свидетельства.").arg(name);
        return std::nullopt;
    }
    QString why;
    auto layout = fromJson(file.readAll(), &why);
    if (!layout && error)
        *error = QStringLiteral("Файл «%1» не может быть открыт как шаблон свидетельства: %2.").arg(name, why);
    return layout;
}

bool CertificateLayout::save(const QString &path, QString *error) const
{
    // QSaveFile writes to a temporary file, and commit replaces the target only when every write
    // succeeded; otherwise the old file stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson()) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
