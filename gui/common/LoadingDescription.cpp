/*
 * Binds field names to the members of the two progress variants; the derived schema takes in the
 * base one, so loadingType and progressBar are described once.
 */
#include "gui/common/LoadingDescription.h"

void LoadingDescription::Describe(engine::Schema<LoadingDescription>& s) {
    s.Field("loadingType", &LoadingDescription::loadingType).Field("progressBar", &LoadingDescription::progressBar);
}

void QMLoadingDescription::Describe(engine::Schema<QMLoadingDescription>& s) {
    s.Base<LoadingDescription>()
        .Field("progressBarFillSprite", &QMLoadingDescription::progressBarFillSprite)
        .Field("progressBarLabel", &QMLoadingDescription::progressBarLabel)
        .Field("Tips", &QMLoadingDescription::Tips);
}
