#include "students/lists/TraineeSearch.h"

namespace TraineeSearch {

QString Search_type(Field field)
{
    switch (field) {
    case Field::Family: return QStringLiteral("Фамилия");
    case Field::Name: return QStringLiteral("Имя");
    case Field::Otchestvo: return QStringLiteral("Отчество");
    }
    return {};
}

QString column(Field field)
{
    switch (field) {
    case Field::Family: return QStringLiteral("student_family");
    case Field::Name: return QStringLiteral("student_name");
    case Field::Otchestvo: return QStringLiteral("student_otchestvo");
    }
    return {};
}

QString prefixPattern(const QString &typed)
{
    QString p;
    p.reserve(typed.size() + 4);
    for (const QChar c : typed) {
        if (c == u'\\' || c == u'%' || c == u'_')
            p += u'\\';
        p += c;
    }
    return p + u'%';
}

} // namespace TraineeSearch
