#pragma once

#include <QString>

// Finding trainees by surname, name or patronymic.
namespace TraineeSearch {

// Which name a search uses; Search_type holds its Russian word.
enum class Field { Family, Name, Otchestvo };

// "Фамилия", "Имя", "Отчество".
QString Search_type(Field field);
// student_family, student_name, student_otchestvo.
QString column(Field field);

// A prefix pattern for LIKE ... ESCAPE '\': what was typed, with %, _ and
// the escape itself taken literally, followed by "%". An empty text gives
// "%", which finds everyone.
QString prefixPattern(const QString &typed);

} // namespace TraineeSearch
