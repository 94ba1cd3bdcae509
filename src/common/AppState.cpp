#include "common/AppState.h"

AppState &AppState::instance()
{
    static AppState state;
    return state;
}
