/*
 * Wires the exam panel, the side panel's rows and the session together in one constructor; after
 * that the work is done by the lambdas installed here.
 */
#include "app/ExamFlow.h"

#include <QCoreApplication>

#include "app/CourseSession.h"
#include "exam/MExam.h"
#include "library/SCourse.h"
#include "library/WExam.h"
#include "library/WSide.h"
#include "model/ExamState.h"
#include "ui/WDialog.h"

ExamFlow::ExamFlow(CourseSession* session, MExam* examPanel, WSide* sidePanel, QWidget* window) : QObject(window) {
    session->SetExamStates([sidePanel](const QByteArray& id) -> ExamState* {
        // Looked up afresh at each call, since the rows go when the course page is built again. A
        // missing row, or one of another kind, gives null through the cast.
        auto* exam = qobject_cast<WExam*>(sidePanel->CoursePage()->RowById(id));
        return exam ? exam->State() : nullptr;
    });
    examPanel->SetPermissionRequest([session](const QByteArray& examId, MExam::PermissionReply reply) {
        // The reply is handed on, so the session decides whether it still gets called.
        session->RequestExamPermission(examId, std::move(reply));
    });
    connect(examPanel, &MExam::ResultReady, this, [session](ExamState* exam, const QByteArray& record) {
        // A state whose row went meanwhile still has its record sent.
        session->SubmitExamResult(exam ? exam->Id() : QByteArray(), exam && exam->Passed(), record);
    });
    connect(session, &CourseSession::ExamStillRunning, this, [window] {
        // The window's own message, in the window's context.
        auto* dialog = new WDialog(window);
        dialog->AddButton(WDialog::CloseText());
        dialog->SetBody(QCoreApplication::translate("Win", "Exam Active."), true);
    });
}
