// The exam and text panels of the player area: made here, where the layers they come from meet,
// and wired to the window's opening rules and server exchanges.
#include "app/Win.h"

#include "exam/MExam.h"
#include "exam/MText.h"
#include "library/WExam.h"
#include "model/ExamState.h"
#include "player/WMain.h"

void Win::SetUpItemPanels() {
    examPanel = new MExam(playerArea);
    textPanel = new MText(playerArea);
    playerArea->SetItemPanels(examPanel, textPanel);
    examPanel->SetPermissionRequest([this](const QByteArray& examId, MExam::PermissionReply reply) {
        ApiPost(examId, std::move(reply));
    });
    connect(examPanel, &MExam::ResultReady, this, [this](ExamState* exam, const QByteArray& record) {
        // The state belongs to its row; a row of a course closed meanwhile still has its record sent.
        SubmitExamResult(exam ? qobject_cast<WExam*>(exam->parent()) : nullptr, record);
    });
}
