/*
 * Turns clicks on navigator icons and presses of numbered buttons into actions, using the
 * Navigator tables and a ScreenRegistry that may be null. Showing a list stores its heading and
 * buttons and emits changed; press then resolves the number against that stored heading, so a list
 * must be shown before its buttons can be pressed.
 */
#include "navigation/NavigatorState.h"

#include "common/AppState.h"
#include "common/DataFolder.h"
#include "common/Prompter.h"
#include "documents/TemplateLibrary.h"
#include "navigation/ScreenRegistry.h"

#include <QFileInfo>

using namespace Navigator;

NavigatorState::NavigatorState(const ScreenRegistry *screens, QObject *parent)
    : QObject(parent)
    , m_screens(screens)
{
}

bool NavigatorState::isAvailable(const Button &button) const
{
    // Templates and folders need no registry; a screen button counts only while its screen has a
    // handler, and a null registry disables all of them.
    switch (button.effect) {
    case Effect::Template:
    case Effect::Folder:
        return true;
    case Effect::OpenScreen:
        return m_screens && m_screens->has(button.screen);
    }
    return false;
}

bool NavigatorState::isAvailable(const Icon &icon) const
{
    if (icon.kind == IconKind::List)
        return true;
    return m_screens && m_screens->has(icon.screen);
}

void NavigatorState::click(const QString &caption, Where where)
{
    const Icon *icon = findIcon(caption);
    // An unknown caption does nothing, and so does a click on a caption whose icon does not accept
    // caption clicks.
    if (!icon || (where == Where::Caption && !icon->clickOnCaption))
        return;
    switch (icon->kind) {
    case IconKind::List:
        show(icon->caption, list(icon->caption));
        break;
    case IconKind::OpenScreen:
        if (m_screens)
            m_screens->open(icon->screen, Show::Modal);
        break;
    case IconKind::ClearAndOpenScreen:
        // Checked before show so the buttons are not emptied when the screen cannot be opened.
        if (!isAvailable(*icon))
            return;
        show(icon->caption, {});
        m_screens->open(icon->screen, Show::Modal);
        break;
    }
}

void NavigatorState::doubleClick(const QString &caption)
{
    const Icon *icon = findIcon(caption);
    if (!icon || !icon->doubleClick)
        return;
    // The first click of the pair has already shown the list; make sure of it
    // anyway, since the heading decides what the press resolves to.
    if (m_heading != icon->caption)
        show(icon->caption, list(icon->caption));
    press(0);
}

bool NavigatorState::press(int number)
{
    return dispatch(m_heading, number);
}

bool NavigatorState::dispatch(const QString &heading, int number)
{
    const Button *b = find(heading, number);
    if (!b || !isAvailable(*b))
        return false;
    // Stored before the effect runs, so the template or screen opened next reads it; Unchanged
    // (-1) keeps whatever value was set before.
    if (b->obrazecId != Unchanged)
        AppState::instance().obrazec_id = b->obrazecId;
    switch (b->effect) {
    case Effect::Template:
        TemplateLibrary::print_shablon(b->obrazecId);
        return true;
    case Effect::Folder: {
        const QString dir = DataFolder::path(b->folder);
        if (!QFileInfo(dir).isDir()) {
            prompter().message(
                QStringLiteral("Папка не найдена!"), QStringLiteral("Внимание!"), Prompter::Icon::Warning);
            return false;
        }
        prompter().openExternally(dir);
        return true;
    }
    case Effect::OpenScreen:
        return m_screens->open(b->screen, b->show);
    }
    return false;
}

void NavigatorState::show(const QString &heading, const QList<Button> &buttons)
{
    m_heading = heading;
    m_buttons = buttons;
    emit changed();
}
