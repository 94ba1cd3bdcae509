#include "stats/forms/TfmGroupChoice.h"

#include "common/Prompter.h"
#include "db/Database.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfmGroupChoice::TfmGroupChoice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmGroupChoice"));
    setWindowTitle(QStringLiteral("Выбор учебных групп"));
    m_useFrom = new QCheckBox(QStringLiteral("C началом занятий:"));
    m_useTo = new QCheckBox(QStringLiteral("По:"));
    m_from = new QDateEdit(QDate::currentDate());
    m_to = new QDateEdit(QDate::currentDate());
    for (QDateEdit *d : {m_from, m_to}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    m_archived = new QCheckBox(QStringLiteral("Архивные группы"));
    m_available = new QListWidget;
    m_available->setObjectName(QStringLiteral("available"));
    m_chosen = new QListWidget;
    m_chosen->setObjectName(QStringLiteral("chosen"));
    for (QListWidget *l : {m_available, m_chosen})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);

    const char *arrows[4] = {">>", ">", "<", "<<"};
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = new QPushButton(QLatin1String(arrows[i]));
        middle->addWidget(m_buttons[i]);
    }
    middle->addStretch();
    connect(m_buttons[0], &QPushButton::clicked, this, [this] { move(m_available, m_chosen, true); });
    connect(m_buttons[1], &QPushButton::clicked, this, [this] { move(m_available, m_chosen, false); });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { move(m_chosen, m_available, false); });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] { move(m_chosen, m_available, true); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_useFrom, 0, 0);
    grid->addWidget(m_from, 0, 1);
    grid->addWidget(m_useTo, 1, 0);
    grid->addWidget(m_to, 1, 1);
    grid->addWidget(m_archived, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Доступные группы:")), 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Выбранные группы:")), 3, 3);
    grid->addWidget(m_available, 4, 0, 1, 2);
    grid->addLayout(middle, 4, 2);
    grid->addWidget(m_chosen, 4, 3);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = box->button(QDialogButtonBox::Ok);
    grid->addWidget(box, 5, 0, 1, 4);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (QCheckBox *c : {m_useFrom, m_useTo, m_archived})
        connect(c, &QCheckBox::toggled, this, &TfmGroupChoice::reload);
    for (QDateEdit *d : {m_from, m_to})
        connect(d, &QDateEdit::dateChanged, this, &TfmGroupChoice::reload);
    // A click in one list ends the selection in the other.
    connect(m_available, &QListWidget::itemPressed, m_chosen, &QListWidget::clearSelection);
    connect(m_chosen, &QListWidget::itemPressed, m_available, &QListWidget::clearSelection);
    connect(m_available, &QListWidget::itemSelectionChanged, this, &TfmGroupChoice::updateButtons);
    connect(m_chosen, &QListWidget::itemSelectionChanged, this, &TfmGroupChoice::updateButtons);
}

void TfmGroupChoice::prepare()
{
    const QSignalBlocker a(m_useFrom), b(m_useTo);
    m_useFrom->setChecked(false);
    m_useTo->setChecked(false);
    reload();
}

void TfmGroupChoice::reload()
{
    QList<AgeStatistics::Group> groups;
    QString error;
    if (!AgeStatistics::groupsOfPeriod(Database::main(), m_useFrom->isChecked() ? m_from->date() : QDate(),
                                       m_useTo->isChecked() ? m_to->date() : QDate(), m_archived->isChecked(), &groups,
                                       &error))
        prompter().failure(QStringLiteral("Не удалось прочитать список учебных групп."), error);
    m_available->clear();
    m_chosen->clear();
    // Keys travel with the items: two groups of one number stay apart.
    for (const AgeStatistics::Group &g : groups) {
        auto *i = new QListWidgetItem(g.number, m_available);
        i->setData(Qt::UserRole, g.id);
    }
    updateButtons();
}

void TfmGroupChoice::move(QListWidget *from, QListWidget *to, bool all)
{
    for (int i = from->count() - 1; i >= 0; --i)
        if (all || from->item(i)->isSelected())
            to->insertItem(0, from->takeItem(i));
    updateButtons();
}

void TfmGroupChoice::updateButtons()
{
    m_buttons[0]->setVisible(m_available->count() > 0);
    m_buttons[1]->setVisible(!m_available->selectedItems().isEmpty());
    m_buttons[2]->setVisible(!m_chosen->selectedItems().isEmpty());
    m_buttons[3]->setVisible(m_chosen->count() > 0);
    m_ok->setEnabled(m_chosen->count() > 0);
}

QList<int> TfmGroupChoice::chosen() const
{
    QList<int> ids;
    for (int i = 0; i < m_chosen->count(); ++i)
        ids << m_chosen->item(i)->data(Qt::UserRole).toInt();
    return ids;
}
