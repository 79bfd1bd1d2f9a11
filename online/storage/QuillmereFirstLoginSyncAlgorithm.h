#pragma once
// The synchronisation the game runs (despite its name, every one): like its base, except that a server save
// with more experience than the device's is never taken silently: the save choice window asks the player,
// after the start-up's load queue when it is running. The start-up goes on with the device save meanwhile;
// the synchronisation stays in progress (no other starts) until the player's choice has been carried out.
#include <optional>

#include "core/save/QuillmereSyncAlgorithm.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/engine/scenes/Routine.h"

class ReplaceSaveFromServerWithVersionsViewController;

class QuillmereFirstLoginSyncAlgorithm : public QuillmereSyncAlgorithm {
public:
    using QuillmereSyncAlgorithm::QuillmereSyncAlgorithm;

    void OnVersionWasRetrievedFromAzure(std::optional<Metadata> metadata) override;
    // Starts the question routine on the core object.
    void ShowDownloadQuestion(const Metadata& metadata);
    void OnDecisionMade(ReplaceSaveFromServerWithVersionsViewController* window, bool download);
    void DecisionContinue(ReplaceSaveFromServerWithVersionsViewController* window);
    void OnSaveRetrieved(bool res);

    // A question asked and not yet carried out: the start-up stops waiting for it.
    static bool QuestionPending() { return questionsPending_ > 0; }
    static void ResetForTests() { questionsPending_ = 0; }

private:
    static engine::Routine ShowDownloadQuestionOnLoadComplete(std::shared_ptr<QuillmereFirstLoginSyncAlgorithm> self,
                                                              Metadata metadata);
    // Reports the end of a question once.
    void EndQuestion(bool res);
    engine::Connection decision_{};
    engine::Ref<ReplaceSaveFromServerWithVersionsViewController> window_;
    bool asking_ = false;
    static inline int questionsPending_ = 0;
};
