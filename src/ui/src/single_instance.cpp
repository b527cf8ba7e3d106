/*
 * Lets a second start of the program pass its file names to the running one over a local socket
 * and then leave. claim() decides the role: hand over if somebody answers, otherwise listen. Both
 * ends compare the peer's user id with their own before using the connection.
 */
#include "lumicast/ui/single_instance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>

#include "lumicast/app/hand_over.h"

namespace lumicast::ui {
namespace {

// Both ends must belong to this user: a socket in a shared temporary
// directory could have been put there by someone else.
bool PeerIsThisUser(const QLocalSocket& socket) {
    // The kernel fills in these credentials, so they do not depend on anything the peer sends.
    ucred cred{};
    socklen_t size = sizeof cred;
    const int fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) return false;
    return cred.uid == ::getuid();
}

}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent) : QObject(parent), name_(std::move(serverName)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

QString SingleInstance::DefaultServerName() {
    // The user id keeps names apart when users share the temporary directory: user 1000 gets
    // lumicast-1000.
    const QString file = QStringLiteral("lumicast-%1").arg(static_cast<qulonglong>(::getuid()));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return QDir(runtime).filePath(file);
    return QDir(QDir::tempPath()).filePath(file);
}

bool SingleInstance::handOver(const std::vector<std::string>& names, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    if (!PeerIsThisUser(socket)) return false;
    const std::string bytes = app::EncodeHandOver(names);
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs)) break;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

// A process that died can leave its socket file behind, which makes the first listen fail. Call
// this after handOver() has found nobody, because removeServer would cut off a live instance.
bool SingleInstance::listen() {
    if (server_.listen(name_)) return true;
    // Nobody answered on it, so whatever is there is left over.
    QLocalServer::removeServer(name_);
    return server_.listen(name_);
}

SingleInstance::Role SingleInstance::claim(const std::vector<std::string>& names) {
    // Held until return, so two programs starting together cannot both find nobody and the later
    // one remove the earlier one's socket.
    QLockFile lock(name_ + QStringLiteral(".lock"));
    lock.tryLock(3000);  // on a time-out go on anyway: a console must start
    if (handOver(names, 1000)) return Role::HandedOver;
    return listen() ? Role::Listening : Role::Alone;
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (!PeerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A message may arrive in several pieces; the buffer lives on in the lambda between
        // readyRead signals.
        auto buffer = std::make_shared<std::string>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            const QByteArray data = socket->readAll();
            buffer->append(data.constData(), static_cast<std::size_t>(data.size()));
            const app::HandOverMessage msg = app::DecodeHandOver(*buffer);
            if (msg.status == app::HandOverStatus::Incomplete) return;
            // Cuts the connections to this object so further data cannot deliver the names twice.
            // The socket's own deleteLater connection stays and frees it.
            socket->disconnect(this);
            socket->disconnectFromServer();
            if (msg.status == app::HandOverStatus::Complete && onHandOver) onHandOver(msg.names);
        });
    }
}

}  // namespace lumicast::ui
