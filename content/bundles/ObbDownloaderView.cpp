/*
 * Names the template keys that fill the view's two widget references.
 */
#include "content/bundles/ObbDownloaderView.h"

void ObbDownloaderView::Describe(engine::Schema<ObbDownloaderView>& s) {
    s.Field("progress", &ObbDownloaderView::progress).Field("stateLabel", &ObbDownloaderView::stateLabel);
}
