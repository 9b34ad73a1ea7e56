/*
 * Fetches a version file with one GET that skips the cache, collects at most kMaxBody bytes as
 * they arrive and reports through Finished. Start does nothing while a reply is pending. The
 * single-shot timer, a full body and the reply's own end all lead to Done, because abort also
 * makes the reply finish.
 */
#include "ui/dialogs/UpdateChecker.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace penmoor::ui {

UpdateChecker::UpdateChecker(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &UpdateChecker::TimedOut);
}

void UpdateChecker::Start(const QUrl& versionFile)
{
    // A second Start while a reply is pending is ignored, so its URL is never fetched.
    if (reply_)
        return;
    body_.clear();
    cut_ = false;
    timedOut_ = false;
    QNetworkRequest request(versionFile);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateChecker::ReadSome);
    connect(reply_, &QNetworkReply::finished, this, &UpdateChecker::Done);
    timer_->start(timeout_);
}

void UpdateChecker::ReadSome()
{
    // Asks only for the room left, so body_ never grows past kMaxBody even when more is waiting.
    body_ += reply_->read(kMaxBody - body_.size());
    if (body_.size() >= kMaxBody && !cut_) {
        cut_ = true;
        // abort makes the reply emit finished, so Done runs next; cut_ makes that end count as an
        // answer.
        reply_->abort();
    }
}

void UpdateChecker::TimedOut()
{
    if (!reply_)
        return;
    timedOut_ = true;
    reply_->abort();
}

void UpdateChecker::Done()
{
    timer_->stop();
    // reply_ is cleared before Finished is emitted, so Running is false and a Finished handler may
    // call Start again.
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    if (!cut_ && reply->isOpen())
        body_ += reply->read(kMaxBody - body_.size());

    UpdateAnswer answer;
    if (timedOut_) {
        // With the default timeout of 10000 ms this reads "10 seconds".
        answer.error = tr("The site did not answer within %1 seconds.").arg(timeout_.count() / 1000.0);
    } else if (cut_ || reply->error() == QNetworkReply::NoError) {
        answer.received = true;
        answer.body = body_;
    } else {
        answer.error = reply->errorString();
    }
    Q_EMIT Finished(answer);
}

}  // namespace penmoor::ui
