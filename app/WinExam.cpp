// The exam and text panels of the player area: made here, where the layers they come from meet,
// and wired to the window's opening rules and server exchanges.
#include "app/CourseSession.h"
#include "app/Win.h"
#include "exam/MExam.h"
#include "exam/MText.h"
#include "library/WExam.h"
#include "model/ExamState.h"
#include "player/WMain.h"

void Win::SetUpItemPanels() {
    examPanel_ = new MExam(playerArea_);
    textPanel_ = new MText(playerArea_);
    playerArea_->SetItemPanels(examPanel_, textPanel_);
    examPanel_->SetPermissionRequest([this](const QByteArray& examId, MExam::PermissionReply reply) {
        session_->RequestExamPermission(examId, std::move(reply));
    });
    connect(examPanel_, &MExam::ResultReady, this, [this](ExamState* exam, const QByteArray& record) {
        // A state whose row went meanwhile still has its record sent.
        session_->SubmitExamResult(exam ? exam->Id() : QByteArray(), exam && exam->Passed(), record);
    });
}
