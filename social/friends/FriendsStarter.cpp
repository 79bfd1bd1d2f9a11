/*
 * Copies the two tab numbers into a FriendsView before it is shown; other windows are left alone.
 */
#include "social/friends/FriendsStarter.h"

#include "social/friends/FriendsView.h"

void FriendsStarter::SetupModels(ViewController* window) {
    if (auto* view = dynamic_cast<FriendsView*>(window)) {
        view->StartTab = startTab;
        view->InnerTab = innerTab;
    }
}
