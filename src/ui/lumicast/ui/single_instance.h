#pragma once
// One console per user: the first launch listens on a per-user local
// socket; a later launch hands its file names to it and exits.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace lumicast::ui {

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Role { HandedOver, Listening, Alone };

    // serverName may be a full socket path or a bare name.
    explicit SingleInstance(QString serverName, QObject* parent = nullptr);

    // The per-user socket: in the user's runtime directory when there is
    // one, else in the temporary directory, named with the user id.
    static QString DefaultServerName();

    // Hands the names to a running console (true), without waiting for it
    // to act on them.
    bool handOver(const std::vector<std::string>& names, int timeoutMs = 2000);
    // Listens, after removing a socket left behind by a console that died.
    bool listen();
    // Either of the two, under a lock so that two launches at once cannot
    // both become the first.
    Role claim(const std::vector<std::string>& names);

    [[nodiscard]] QString fullServerName() const { return server_.fullServerName(); }

    // Called for each complete hand-over that arrives.
    std::function<void(const std::vector<std::string>&)> onHandOver;

private:
    void acceptConnection();

    QString name_;
    QLocalServer server_;
};

}  // namespace lumicast::ui
