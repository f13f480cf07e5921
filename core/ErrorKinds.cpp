/*
 * Turns an error's kind, code and message into what the panel shows. Describe starts from an empty
 * ErrorView, picks the icon, and lets one case of a switch fill in the text, buttons and help
 * link. Small local functions add the help button together with the row that holds it, so a case
 * calls them first and then adds its action buttons. Nothing is kept between calls, and texts are
 * looked up at each call, so they follow the translator installed at that moment.
 */
#include "core/ErrorKinds.h"

#include <QCoreApplication>

#include "core/EX.h"
#include "core/HelpSite.h"

namespace ErrorKinds {
namespace {

// The key arrives as a variable, which the translation tools cannot follow, so a key used here
// must also stand in kKeys. A key without a translation comes back unchanged and is shown as it
// is.
QString T(const char* key) {
    return QCoreApplication::translate("MError", key);
}

const char* const kWarningIcon = ":/img/errory.svg";
const char* const kErrorIcon = ":/img/error.svg";

// Every key the table can show, listed once so that the translation tools find them.
[[maybe_unused]] const char* const kKeys[] = {
    QT_TRANSLATE_NOOP("MError", "App UpNew."),     QT_TRANSLATE_NOOP("MError", "App Net %1."),
    QT_TRANSLATE_NOOP("MError", "App Aduio %1."),  QT_TRANSLATE_NOOP("MError", "App Exam."),
    QT_TRANSLATE_NOOP("MError", "File Open %1."),  QT_TRANSLATE_NOOP("MError", "File Read %1."),
    QT_TRANSLATE_NOOP("MError", "File Write %1."), QT_TRANSLATE_NOOP("MError", "File Space %1 < %2."),
    QT_TRANSLATE_NOOP("MError", "File Parse."),    QT_TRANSLATE_NOOP("MError", "App Refresh %1."),
    QT_TRANSLATE_NOOP("MError", "App UpReq."),     QT_TRANSLATE_NOOP("MError", "DL Unknown."),
    QT_TRANSLATE_NOOP("MError", "DL UpReq."),      QT_TRANSLATE_NOOP("MError", "DL Incomplete."),
    QT_TRANSLATE_NOOP("MError", "App Play %1."),   QT_TRANSLATE_NOOP("MError", "Unknown Error %1-%2."),
    QT_TRANSLATE_NOOP("MError", "Net Help"),       QT_TRANSLATE_NOOP("MError", "Err Help"),
    QT_TRANSLATE_NOOP("MError", "App DL"),
};

}  // namespace

// Gives "../#p1". Behind HelpUrl's "/player/help/" the two dots climb one level, so the browser
// ends at "/player/" with the fragment p1.
QString UpdateAnchor() {
    return QStringLiteral("../#p%1").arg(1);
}

QString UpdateCaption() {
    return T("App DL");
}

QString HelpUrl(const QString& anchor) {
    return HelpSite::HelpUrl(anchor);
}

ErrorView Describe(int32_t kind, int32_t code, const QString& message) {
    ErrorView view;
    // Only these two kinds get the warning picture. VersionRejected and DownloadNewer also offer
    // the update but keep the error picture.
    view.icon = QLatin1String(kind == EX::NewVersion || kind == EX::RefreshFailed ? kWarningIcon : kErrorIcon);
    const QString number = QString::number(code);

    // A help button lives in the foot row, so it brings the row with it.
    auto help = [&view](const char* caption, const QString& anchor) {
        // The bit is added, and callers add theirs with |= afterwards; a plain assignment after
        // this call would drop FootOnly. FileParse ends with 1 + 4 + 8 = 13.
        view.buttons |= ErrorView::FootOnly;
        view.helpCaption = T(caption);
        view.helpAnchor = anchor;
    };
    auto errorHelp = [&help](const char* anchor) { help("Err Help", QLatin1String(anchor)); };
    auto updateOffer = [&help] { help("App DL", UpdateAnchor()); };

    switch (kind) {
    case EX::Stopped:
        view.hidden = true;
        break;
    case EX::NewVersion:
        view.text = T("App UpNew.");
        updateOffer();
        break;
    case EX::Network:
        view.text = T("App Net %1.").arg(number);
        help("Net Help", QStringLiteral("errors#net%1").arg(number));
        break;
    case EX::Audio:
        view.text = T("App Aduio %1.").arg(number);
        errorHelp("settings#aud-err");
        break;
    case EX::ExamNotPassed:
        view.text = T("App Exam.");
        // No help button here, so the plain assignment loses nothing and FootOnly stays unset.
        view.buttons = ErrorView::GoToExam;
        break;
    case EX::FileOpen:
        view.text = T("File Open %1.").arg(number);
        errorHelp("errors#fopen");
        view.buttons |= ErrorView::Retry;
        break;
    case EX::FileRead:
        view.text = T("File Read %1.").arg(number);
        errorHelp("errors#fread");
        view.buttons |= ErrorView::Retry;
        break;
    case EX::FileWrite:
        view.text = T("File Write %1.").arg(number);
        errorHelp("errors#fwrite");
        view.buttons |= ErrorView::Retry;
        break;
    case EX::FileSpace:
        // Both at once: the drive text must not be scanned for markers.
        view.text = T("File Space %1 < %2.").arg(message, number);
        errorHelp("errors#fspace");
        view.buttons |= ErrorView::Retry;
        break;
    case EX::FileParse:
        view.text = T("File Parse.");
        errorHelp("errors#fparse");
        view.buttons |= ErrorView::Retry | ErrorView::Redownload;
        break;
    case EX::RefreshFailed:
        view.text = T("App Refresh %1.").arg(number);
        // The code is a transport error, as for Network, so both kinds share the same help
        // entries: code 3 leads to "errors#net3".
        help("Net Help", QStringLiteral("errors#net%1").arg(number));
        break;
    case EX::VersionRejected:
        view.text = T("App UpReq.");
        updateOffer();
        break;
    case EX::DownloadUnknown:
        view.text = T("DL Unknown.");
        break;
    case EX::DownloadNewer:
        view.text = T("DL UpReq.");
        updateOffer();
        break;
    case EX::DownloadIncomplete:
        view.text = T("DL Incomplete.");
        break;
    default:
        // Reached only by kinds without a case of their own. Kind 602 with code -2 fills the
        // marker with "602-2"; widening to 64 bits before the negation keeps the smallest 32-bit
        // code from overflowing.
        if (kind >= EX::MediaFirst) {
            // The media library's numbers are negative; the panel shows them without the sign.
            view.text = T("App Play %1.").arg(QStringLiteral("%1-%2").arg(kind).arg(-qint64(code)));
            view.buttons = ErrorView::Retry | ErrorView::Redownload;
        } else {
            // A status passed on as a kind lands here. A message that came with it replaces the
            // whole text; without one, kind 503 and code 0 fill the markers as 503 and 0. No
            // button is set.
            view.text = message.isEmpty() ? T("Unknown Error %1-%2.").arg(QString::number(kind), number) : message;
        }
        break;
    }
    return view;
}

}  // namespace ErrorKinds
