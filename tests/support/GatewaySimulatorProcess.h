#pragma once

// The gateway simulator (tools/gateway_simulator.py) as a child process on 127.0.0.1 and a free
// port, driven through its JSON control lines: script answers, read back the requests it received.
// The simulator checks every request it receives against its method's form; a problem it found
// fails the test when the simulator is stopped, unless the test sends malformed requests on
// purpose (acceptRequestProblems).

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

class GatewaySimulatorProcess
{
public:
    static QString testTerminalKey() { return QStringLiteral("0123456789ABCDEFFEDCBA9876543210"); }
    static QString testPin() { return QStringLiteral("123456"); }

    explicit GatewaySimulatorProcess(const QString& terminalKey = testTerminalKey(), const QString& pin = testPin())
    {
        m_process.setProgram(QStringLiteral("python3"));
        // The tests' postpaid fee is not the 1600 the sheet count divides by, so that a fee taken from
        // somewhere other than the answer shows.
        m_process.setArguments({QStringLiteral(KAVRA_SOURCE_DIR "/tools/gateway_simulator.py"), QStringLiteral("--port"),
            QStringLiteral("0"), QStringLiteral("--terminal-key"), terminalKey, QStringLiteral("--pin"), pin,
            QStringLiteral("--postpaid-fee"), QStringLiteral("2500"), QStringLiteral("--control")});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(30000))
            throw std::runtime_error("the gateway simulator did not start");
        const QByteArray first = readLine();
        if (!first.startsWith("LISTENING "))
            throw std::runtime_error("the gateway simulator did not listen: " + first.toStdString());
        m_port = first.mid(10).trimmed().toInt();
    }

    ~GatewaySimulatorProcess()
    {
        if (!m_problemsAccepted && m_process.state() == QProcess::Running) {
            try {
                for (const QString& problem : problems())
                    ADD_FAILURE() << "the gateway simulator received a malformed request: " << problem.toStdString();
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
        }
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    int port() const { return m_port; }

    // What the simulator found wrong in the requests it received, one text each.
    QStringList problems()
    {
        QStringList found;
        for (const QJsonValue& problem : command(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("problems")}})
                                              .value(QStringLiteral("problems"))
                                              .toArray())
            found.append(problem.toString());
        return found;
    }
    void acceptRequestProblems() { m_problemsAccepted = true; }
    QString portText() const { return QString::number(m_port); }

    // Queues answers (see the simulator's header for their forms) for the next calls of a method.
    void script(const QString& method, const QJsonArray& answers)
    {
        command(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("script")}, {QStringLiteral("method"), method},
            {QStringLiteral("answers"), answers}});
    }
    void script(const QString& method, const QJsonObject& answer) { script(method, QJsonArray{answer}); }

    // Every request received so far: {"method", "members": [[name, value], ...], "plain": {name: text}}.
    QJsonArray requests()
    {
        return command(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("requests")}}).value(QStringLiteral("requests")).toArray();
    }

    // A member of a received request as text (a date-time as its XML-RPC text); "<missing>" when
    // the request has no such member.
    static QString memberText(const QJsonObject& request, const QString& name)
    {
        for (const auto& m : request.value(QStringLiteral("members")).toArray()) {
            if (m.toArray().at(0).toString() == name) {
                const QJsonValue value = m.toArray().at(1);
                return value.isObject() ? value.toObject().value(QStringLiteral("datetime")).toString() : value.toString();
            }
        }
        return QStringLiteral("<missing>");
    }

    // The member names of a received request, in the order they came.
    static QStringList memberNames(const QJsonObject& request)
    {
        QStringList names;
        for (const auto& member : request.value(QStringLiteral("members")).toArray())
            names << member.toArray().at(0).toString();
        return names;
    }

    // An enciphered member as the simulator deciphered it; "<not deciphered>" when it could not.
    static QString plainMember(const QJsonObject& request, const QString& name)
    {
        return request.value(QStringLiteral("plain")).toObject().value(name).toString(QStringLiteral("<not deciphered>"));
    }

    QJsonObject lastRequest()
    {
        const QJsonArray all = requests();
        return all.isEmpty() ? QJsonObject() : all.last().toObject();
    }

    QJsonObject command(const QJsonObject& request)
    {
        m_process.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        m_process.waitForBytesWritten(5000);
        const QJsonObject reply = QJsonDocument::fromJson(readLine()).object();
        if (!reply.value(QStringLiteral("ok")).toBool())
            throw std::runtime_error("the gateway simulator refused a command");
        return reply;
    }

    // A struct answer with exactly these members.
    static QJsonObject structAnswer(const QJsonArray& members)
    {
        return QJsonObject{{QStringLiteral("kind"), QStringLiteral("struct")}, {QStringLiteral("members"), members}};
    }
    // The usual answer with some members replaced or added.
    static QJsonObject catalogueAnswer(const QJsonObject& set, const QStringList& drop = {})
    {
        return QJsonObject{{QStringLiteral("kind"), QStringLiteral("catalogue")}, {QStringLiteral("set"), set},
            {QStringLiteral("drop"), QJsonArray::fromStringList(drop)}};
    }

private:
    QByteArray readLine()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(30000))
                throw std::runtime_error("the gateway simulator did not answer");
        }
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
    int m_port = 0;
    bool m_problemsAccepted = false;
};
