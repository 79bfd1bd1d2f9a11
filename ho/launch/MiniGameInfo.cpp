/*
 * Registers the mini-game play record with the serializer under its saved type name.
 */
#include "MiniGameInfo.h"

QM_SERIALIZABLE(MiniGameInfo, "MiniGameInfo, Quillmere");

void MiniGameInfo::Describe(engine::Schema<MiniGameInfo>& s) { s.Field("ItemsCount", &MiniGameInfo::ItemsCount); }
