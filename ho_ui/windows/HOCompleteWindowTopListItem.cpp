/*
 * Registers the row's widget references with the schema under string keys; Position and
 * positionInfo are left out, since they describe the entry on show and not the row's widgets.
 */
#include "ho_ui/windows/HOCompleteWindowTopListItem.h"

void HOCompleteWindowTopListItem::Describe(engine::Schema<HOCompleteWindowTopListItem>& s) {
    s.Field("Number", &HOCompleteWindowTopListItem::Number)
        .Field("Points", &HOCompleteWindowTopListItem::Points)
        .Field("Name", &HOCompleteWindowTopListItem::Name)
        .Field("Picture", &HOCompleteWindowTopListItem::Picture)
        .Field("PlayerFill", &HOCompleteWindowTopListItem::PlayerFill)
        .Field("Icon", &HOCompleteWindowTopListItem::Icon)
        .Field("leaderboardPresent", &HOCompleteWindowTopListItem::leaderboardPresent)
        .Field("presentBackground", &HOCompleteWindowTopListItem::presentBackground);
}
