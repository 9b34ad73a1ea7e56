#pragma once
// Reads the version file from the product's site with a plain GET. It never waits on the
// window's thread: the answer arrives as a signal, after at most the time-out.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace penmoor::ui {

struct UpdateAnswer {
    bool received = false;  // the site answered with success; body holds what it sent
    QByteArray body;        // at most kMaxBody bytes: a version file needs only its first line
    QString error;          // why nothing was received
};

class UpdateChecker : public QObject {
    Q_OBJECT
  public:
    static constexpr qint64 kMaxBody = 64 * 1024;

    explicit UpdateChecker(QObject* parent = nullptr);

    // Ten seconds unless a test makes it shorter.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    void Start(const QUrl& versionFile);
    bool Running() const { return reply_ != nullptr; }

  Q_SIGNALS:
    void Finished(const penmoor::ui::UpdateAnswer& answer);

  private:
    void ReadSome();
    void Done();
    void TimedOut();

    QNetworkAccessManager* network_;
    QTimer* timer_;
    QNetworkReply* reply_ = nullptr;
    QByteArray body_;
    bool cut_ = false;  // ended by us after kMaxBody bytes: what came is the answer
    bool timedOut_ = false;
    std::chrono::milliseconds timeout_{10'000};
};

}  // namespace penmoor::ui
