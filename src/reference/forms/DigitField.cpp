#include "reference/forms/DigitField.h"

#include "reference/SchoolDetails.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

void makeDigitField(QLineEdit *edit, const QString &column)
{
    const SchoolDetails::DigitRule *rule = SchoolDetails::digitRule(column);
    if (!rule)
        return;
    edit->setMaxLength(rule->maxLength());
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(rule->maxLength())), edit));
}
