#pragma once

#include "documents/DocumentFill.h"
#include "students/documents/EnrolmentData.h"

#include <QSqlDatabase>
#include <QString>

// The papers of enrolment. Each document is one list of markers and their
// values, in the order and number the template holds them; DocumentFill
// does the rest. A minor gets the three-party application and contract.
class EnrolmentDocuments
{
public:
    enum class Paper { Application, Receipt, Contract, Invoice };

    static const QString ApplicationTemplate;
    static const QString RepresentativeApplicationTemplate;
    static const QString ReceiptTemplate;
    static const QString ContractTemplate;
    static const QString ThreePartyContractTemplate;
    static const QString InvoiceTemplate;
    // What an unused instalment leaves once its markers are emptied.
    static const QString UnusedInstalmentText;
    // Our contracts' line for instalment %1 of the payment clause, deleted
    // whole when the plan has fewer parts.
    static const QString InstalmentLine;

    static QString templateFor(Paper paper, bool minor);

    static DocumentFill application(const EnrolmentData &d);
    static DocumentFill representativeApplication(const EnrolmentData &d);
    static DocumentFill receipt(const EnrolmentData &d);
    static DocumentFill invoice(const EnrolmentData &d);
    static DocumentFill contract(const EnrolmentData &d);
    static DocumentFill threePartyContract(const EnrolmentData &d);
    // The document of a button for this trainee (adult or three-party).
    static DocumentFill document(Paper paper, const EnrolmentData &d);

    // Reads the trainee by key and shows the filled paper in the word
    // processor; a failure is reported through the prompter. The form passes
    // what it keeps unsaved: the payment purpose and the minor box. Returns
    // the written file, empty when nothing was made.
    static QString print(Paper paper, const QSqlDatabase &db, int studentId, const QString &paymentPurpose,
                         bool minor);
};
