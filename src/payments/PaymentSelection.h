#pragma once

#include <QString>

// What the payment screens share: the trainee and plan chosen in the
// overview and the record being edited.
struct PaymentSelection
{
    int studentId = 0; // student.student_id
    int planId = 0;    // oplata.oplata_id
    int recordId = 0;  // oplata_fact.oplata_fact_id being edited
    int recordVersion = 0; // and its row version when it was read
    int groupId = 0;
    QString fullName;
    QString groupNumber;
};
