#include "students/forms/ListScreens.h"

#include "students/forms/StudentScreens.h"
#include "students/forms/TfmGruppa_spisok.h"
#include "students/forms/TfmPriem.h"
#include "students/forms/TfmSearch.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<TfmGruppa_spisok> g_lists;
QPointer<TfmSearch> g_search;
QPointer<QWidget> g_main;
} // namespace

TfmGruppa_spisok *fmGruppa_spisok(QWidget *mainWindow)
{
    if (mainWindow)
        g_main = mainWindow->window();
    if (!g_lists)
        g_lists = new TfmGruppa_spisok(g_main);
    return g_lists;
}

TfmSearch *fmSearch(QWidget *parent)
{
    if (!g_search)
        g_search = new TfmSearch(parent ? parent->window() : g_main.data());
    return g_search;
}

void openGruppaSpisok(QWidget *mainWindow)
{
    TfmGruppa_spisok *lists = fmGruppa_spisok(mainWindow);
    lists->setEnabled(true);
    lists->setWindowState(lists->windowState() | Qt::WindowMaximized);
    lists->exec();
}

void openSearch(QWidget *parent)
{
    TfmSearch *search = fmSearch(parent);
    search->setEnabled(true);
    search->exec();
}

bool openPriemForEdit(QWidget *from, int studentId)
{
    TfmPriem *form = fmPriem(g_main ? g_main.data() : (from ? from->window() : nullptr));
    if (!form->isVisible() && QApplication::activeModalWidget()) {
        form->setWindowModality(Qt::ApplicationModal);
        QObject::connect(form, &QDialog::finished, form, [form] { form->setWindowModality(Qt::NonModal); },
                         Qt::SingleShotConnection);
    }
    return editStudent(g_main ? g_main.data() : from, studentId);
}
