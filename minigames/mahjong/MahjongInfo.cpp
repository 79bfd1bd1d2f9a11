/*
 * Registers the play record's fields with the schema, on top of those of MiniGameInfo.
 */
#include "minigames/mahjong/MahjongInfo.h"

void MahjongInfo::Describe(engine::Schema<MahjongInfo>& s) {
    // The strings are the names the schema gets, separate from the members: renaming a member does
    // not change them.
    s.Base<MiniGameInfo>()
        .Field("TimeControl", &MahjongInfo::TimeControl)
        .Field("TotalTime", &MahjongInfo::TotalTime)
        .Field("TimePerMove", &MahjongInfo::TimePerMove)
        .Field("TimePerGame", &MahjongInfo::TimePerGame)
        .Field("CurMoveTime", &MahjongInfo::CurMoveTime)
        .Field("EasyMode", &MahjongInfo::EasyMode)
        .Field("CurrentEffect", &MahjongInfo::CurrentEffect)
        .Field("LayoutName", &MahjongInfo::LayoutName)
        .Field("IsMahjongNightMode", &MahjongInfo::IsMahjongNightMode);
}
