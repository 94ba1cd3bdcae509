/*
 * Holds one instance each of the group list, enrolment order and group choice dialogs. Each is
 * created on first request and parented to the top window reached from the caller. The QPointer
 * globals fall back to null if a dialog is destroyed, so the next request creates it again. The
 * open functions set the start group and run the dialog modally. The enrolment order and the
 * instruction register first check that their template file exists in the data folder.
 */
#include "group_documents/forms/GroupListScreens.h"

#include "common/AppState.h"
#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "documents/DocumentFill.h"
#include "group_documents/forms/TfmGruppaPrint.h"
#include "group_documents/forms/TfmPricazZajisl.h"
#include "group_documents/list/EnrolmentOrder.h"
#include "group_documents/list/InstructionRegister.h"

#include <QFileInfo>
#include <QPointer>

namespace {

// QPointer turns null when its dialog is deleted, which is what the !g_list style checks in the
// getters rely on.
QPointer<TfmGruppaPrint> g_list;
QPointer<TfmPricazZajisl> g_order;
QPointer<TfmSelectGroup> g_select;

// The main window: the screens outlive the screen that first opened them.
QWidget *mainOf(QWidget *from)
{
    QWidget *w = from ? from->window() : nullptr;
    // A dialog's window() is the dialog itself, so the loop steps to its parent's window until it
    // reaches a window with no parent; a null caller gives a parentless dialog.
    while (w && w->parentWidget())
        w = w->parentWidget()->window();
    return w;
}

bool templateThere(const QString &relative)
{
    // The template counts as present only if the path resolved in the data folder is an existing
    // regular file; otherwise a warning is shown.
    if (QFileInfo(DataFolder::path(relative)).isFile())
        return true;
    prompter().message(
        DocumentFill::MissingTemplateText, DocumentFill::MissingTemplateCaption, Prompter::Icon::Warning);
    return false;
}

} // namespace

TfmGruppaPrint *fmGruppaPrint(QWidget *from)
{
    if (!g_list)
        g_list = new TfmGruppaPrint(mainOf(from));
    return g_list;
}

TfmPricazZajisl *fmPricazZajisl(QWidget *from)
{
    if (!g_order)
        g_order = new TfmPricazZajisl(mainOf(from));
    return g_order;
}

TfmSelectGroup *fmSelectGroup(QWidget *from)
{
    if (!g_select)
        g_select = new TfmSelectGroup(mainOf(from));
    return g_select;
}

void openGruppaPrint(QWidget *from, int groupId)
{
    TfmGruppaPrint *screen = fmGruppaPrint(from);
    screen->setStartGroup(groupId);
    screen->setEnabled(true);
    screen->exec();
}

void openPricazZajisl(QWidget *from, int groupId)
{
    // The shared AppState value is set before the template check, so it is set even when the
    // screen then does not open.
    AppState::instance().obrazec_id = 22;
    if (!templateThere(EnrolmentOrder::Template))
        return;
    TfmPricazZajisl *screen = fmPricazZajisl(from);
    screen->setStartGroup(groupId);
    screen->setEnabled(true);
    screen->exec();
}

bool prepareSelectGroup(QWidget *from, TfmSelectGroup::Mode mode)
{
    // Only the instruction register mode needs a template; the calendar mode is always prepared.
    if (mode == TfmSelectGroup::Mode::InstructionRegister && !templateThere(InstructionRegister::Template))
        return false;
    fmSelectGroup(from)->prepare(mode);
    return true;
}
