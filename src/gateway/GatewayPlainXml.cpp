/*
 * Writes a request's XML and reads an answer's XML without the library, all or nothing: input
 * outside the plain shape gives an empty optional, never a partial result. writeCall checks the
 * method name and every member before it builds any text. readStructAnswer makes one pass with a
 * cursor that the small reading steps share and move forward, after a first check of all bytes
 * that lets those steps take text literally. Widening an accepted shape is only right where the
 * result still equals the library's.
 */
#include "gateway/GatewayPlainXml.h"

#include <xmlrpc-c/base.h>

#include <QSet>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Printable ASCII only: anything else (control characters, line ends, UTF-8) the library may
// transform, so it goes the library's way.
bool isPlainText(const QString& text)
{
    // An empty text passes. The upper bound also makes the cast to char in appendEscaped lossless.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

void appendEscaped(std::string& xml, const QString& text)
{
    // Quotes stay as they are, because the text is written between tags and not inside an
    // attribute.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<':
            xml += "&lt;";
            break;
        case '>':
            xml += "&gt;";
            break;
        case '&':
            xml += "&amp;";
            break;
        default:
            xml += static_cast<char>(c.unicode());
        }
    }
}

// For values 0 to 99: 7 gives "07", since 7 / 10 is 0 and 7 % 10 is 7.
void appendTwoDigits(std::string& xml, int value)
{
    xml += static_cast<char>('0' + value / 10);
    xml += static_cast<char>('0' + value % 10);
}

// "20260504T09:08:07", seconds whole, as the library writes a date-time without fraction.
void appendDateTime(std::string& xml, const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Written without padding; the year has four digits because isPlainMember lets only 1000 to
    // 9999 through.
    xml += std::to_string(date.year());
    appendTwoDigits(xml, date.month());
    appendTwoDigits(xml, date.day());
    xml += 'T';
    appendTwoDigits(xml, time.hour());
    xml += ':';
    appendTwoDigits(xml, time.minute());
    xml += ':';
    appendTwoDigits(xml, time.second());
}

// The library keeps one member per name; a request is a handful of members, so a plain scan.
bool hasRepeatedName(const QList<GatewayPlainXml::RequestMember>& members)
{
    for (qsizetype i = 1; i < members.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j) {
            if (members[i].name == members[j].name)
                return true;
        }
    }
    return false;
}

// An empty name is refused but an empty text is not. For a date-time member only the moment is
// checked, as its text is not written.
bool isPlainMember(const GatewayPlainXml::RequestMember& member)
{
    if (member.name.isEmpty() || !isPlainText(member.name))
        return false;
    if (!member.isDateTime)
        return isPlainText(member.text);
    const QDate date = member.moment.date();
    return member.moment.isValid() && date.year() >= 1000 && date.year() <= 9999;
}

// Reads the simple answer shape over a cursor; any deviation ends the attempt.
class PlainAnswerReader
{
public:
    // The pointers borrow the body's bytes, so the body must stay alive and unchanged while the
    // reader is used.
    explicit PlainAnswerReader(const QByteArray& body)
        : m_at(body.constData()), m_end(body.constData() + body.size())
    {
    }

    std::optional<GatewayAnswer> read()
    {
        // The byte check must come first: after it no "&" is left to decode, and each byte is one
        // ASCII character, so latin1 converts text exactly.
        if (!onlyPlainBytes() || !skipDeclaration())
            return std::nullopt;
        // Tags are matched byte for byte, so one with an attribute or an inner blank ends the
        // attempt. Blanks are skipped only between tags.
        for (const char* tag : {"<methodResponse>", "<params>", "<param>", "<value>", "<struct>"}) {
            skipSpace();
            if (!take(tag))
                return std::nullopt;
        }
        GatewayAnswer answer;
        QSet<QString> names;
        // The end tag is tried before a member, so a struct without members is accepted and gives
        // an answer with an empty list.
        while (true) {
            skipSpace();
            if (take("</struct>"))
                break;
            if (!take("<member>"))
                return std::nullopt;
            std::optional<QPair<QString, GatewayValue>> member = readMember();
            if (!member || names.contains(member->first))
                return std::nullopt;
            names.insert(member->first);
            answer.members.append(*member);
        }
        for (const char* tag : {"</value>", "</param>", "</params>", "</methodResponse>"}) {
            skipSpace();
            if (!take(tag))
                return std::nullopt;
        }
        skipSpace();
        // Anything but blanks after the closing tag, even a comment, leaves the body to the
        // library.
        if (m_at != m_end)
            return std::nullopt;
        answer.status = GatewayCallStatus::Success;
        answer.parameterCount = 1;
        answer.firstParameterIsStruct = true;
        // The name is asked of the library, so it matches what the library itself would report.
        answer.firstParameterTypeName = QString::fromLatin1(xmlrpc_type_name(XMLRPC_TYPE_STRUCT));
        return answer;
    }

private:
    // Within the library's size limit; no entity or character reference, no "]]>", no carriage
    // return, no other control character than tab and line feed, no UTF-8.
    bool onlyPlainBytes() const
    {
        // The limit is read at each call, so a limit changed in the library applies here as well.
        const size_t size = static_cast<size_t>(m_end - m_at);
        if (size > xmlrpc_limit_get(XMLRPC_XML_SIZE_LIMIT_ID) || std::string_view(m_at, size).find("]]>") != std::string_view::npos)
            return false;
        // Built once, on first use. Carriage return stays false because an XML parser turns it
        // into a line feed, which would change the text.
        static const std::array<bool, 256> plain = [] {
            std::array<bool, 256> table{};
            for (int c = 0x20; c <= 0x7E; ++c)
                table[static_cast<size_t>(c)] = c != '&';
            table['\n'] = table['\t'] = true;
            return table;
        }();
        for (const char* p = m_at; p != m_end; ++p) {
            // Without the cast, a byte above 127 could become a negative index where char is
            // signed.
            if (!plain[static_cast<unsigned char>(*p)])
                return false;
        }
        return true;
    }

    // Only at the very start, as XML has it.
    bool skipDeclaration()
    {
        // The declaration is optional; without one the cursor has not moved and reading starts at
        // the first tag.
        if (!take("<?xml "))
            return true;
        const char* close = static_cast<const char*>(memmem(m_at, static_cast<size_t>(m_end - m_at), "?>", 2));
        if (!close)
            return false;
        const std::string_view inner(m_at, static_cast<size_t>(close - m_at));
        m_at = close + 2;
        // Compared whole, so another encoding, a standalone part or a blank before "?>" is
        // refused. The cursor is already past the declaration then, which does not matter because
        // read gives up.
        return inner == "version='1.0'" || inner == "version=\"1.0\"" || inner == "version=\"1.0\" encoding=\"UTF-8\""
            || inner == "version='1.0' encoding='UTF-8'";
    }

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\t'))
            ++m_at;
    }

    bool take(const char* text)
    {
        // The cursor moves only on a match, so callers can try one tag after another from the same
        // place. The length test comes first to keep memcmp inside the body.
        const size_t length = std::strlen(text);
        if (static_cast<size_t>(m_end - m_at) < length || std::memcmp(m_at, text, length) != 0)
            return false;
        m_at += length;
        return true;
    }

    // The characters up to the next "<", which must open the closing tag given.
    std::optional<std::string_view> textUpTo(const char* closingTag)
    {
        const char* start = m_at;
        const void* open = std::memchr(m_at, '<', static_cast<size_t>(m_end - m_at));
        // With no "<" left the cursor goes to the end and take fails. After a failure it is not
        // put back, so a caller that wants another try must save its place. The returned view
        // points into the body.
        m_at = open ? static_cast<const char*>(open) : m_end;
        const std::string_view text(start, static_cast<size_t>(m_at - start));
        if (!take(closingTag))
            return std::nullopt;
        return text;
    }

    std::optional<QPair<QString, GatewayValue>> readMember()
    {
        skipSpace();
        if (!take("<name>"))
            return std::nullopt;
        const std::optional<std::string_view> name = textUpTo("</name>");
        // The name is kept as written, blanks included; only an empty one is refused.
        if (!name || name->empty())
            return std::nullopt;
        skipSpace();
        if (!take("<value>"))
            return std::nullopt;
        std::optional<GatewayValue> value = readValueContent();
        skipSpace();
        if (!value || !take("</member>"))
            return std::nullopt;
        return QPair<QString, GatewayValue>(latin1(*name), *value);
    }

    // After "<value>", up to and with "</value>".
    std::optional<GatewayValue> readValueContent()
    {
        // XML-RPC takes a value without a type tag as a string, so that form is tried first and
        // its blanks are kept: "<value> </value>" is one blank. For "<value><int>5</int></value>"
        // the text stops at "<int>", the closing tag does not match, and the cursor goes back to
        // read the type.
        const char* start = m_at;
        if (const std::optional<std::string_view> bare = textUpTo("</value>"))
            return GatewayValue(GatewayValue::Kind::String, latin1(*bare), QString());
        m_at = start;
        skipSpace();
        std::optional<GatewayValue> value;
        if (take("<string>")) {
            if (const std::optional<std::string_view> text = textUpTo("</string>"))
                value = GatewayValue(GatewayValue::Kind::String, latin1(*text), QString());
        } else if (take("<int>")) {
            value = integerValue(textUpTo("</int>"));
        } else if (take("<i4>")) {
            value = integerValue(textUpTo("</i4>"));
        } else if (take("<double>")) {
            value = doubleValue(textUpTo("</double>"));
        }
        skipSpace();
        // A type not listed above, or content its converter refused, leaves value empty and ends
        // here.
        if (!value || !take("</value>"))
            return std::nullopt;
        return value;
    }

    static bool isDigits(std::string_view text, size_t maxLength)
    {
        // The length is capped before any conversion, which keeps atoi and atoll within range.
        if (text.empty() || text.size() > maxLength)
            return false;
        for (const char c : text) {
            if (c < '0' || c > '9')
                return false;
        }
        return true;
    }

    static std::string_view withoutSign(std::string_view text)
    {
        // Takes off one minus at most, so "--5" and "+5" still fail isDigits.
        return !text.empty() && text.front() == '-' ? text.substr(1) : text;
    }

    // Up to nine digits: always an int, with no range question.
    static std::optional<GatewayValue> integerValue(const std::optional<std::string_view>& text)
    {
        if (!text || !isDigits(withoutSign(*text), 9))
            return std::nullopt;
        // Copied to a string because a view has no terminating zero. Going through a number drops
        // leading zeros: "-007" becomes "-7".
        const int number = std::atoi(std::string(*text).c_str());
        return GatewayValue(GatewayValue::Kind::Integer, QString::number(number), QString());
    }

    // Whole numbers of up to fifteen digits: exact in a double, written without a fraction.
    static std::optional<GatewayValue> doubleValue(const std::optional<std::string_view>& text)
    {
        if (!text)
            return std::nullopt;
        std::string_view digits = withoutSign(*text);
        const size_t point = digits.find('.');
        if (point != std::string_view::npos) {
            const std::string_view fraction = digits.substr(point + 1);
            // "12.00" goes on as "12", while "12.5" and "12." are refused. ".0" passes here but
            // leaves no digits, so isDigits refuses it.
            if (fraction.empty() || fraction.find_first_not_of('0') != std::string_view::npos)
                return std::nullopt;
            digits = digits.substr(0, point);
        }
        if (!isDigits(digits, 15))
            return std::nullopt;
        const qint64 number = std::atoll(std::string(digits).c_str());
        // The sign was cut off before the conversion and is put back here: "-15000.00" gives
        // 15000, then "-15000". Zero loses it, so "-0.0" becomes "0".
        const bool negative = text->front() == '-' && number != 0;
        return GatewayValue(GatewayValue::Kind::Double, QString::number(negative ? -number : number), QString());
    }

    static QString latin1(std::string_view text)
    {
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }

    // The next unread byte, never beyond m_end; the body's size is not read again.
    const char* m_at;
    const char* m_end;
};

} // namespace

namespace GatewayPlainXml {

std::optional<QByteArray> writeCall(const QString& methodName, const QList<RequestMember>& members)
{
    if (members.isEmpty() || !isPlainText(methodName) || hasRepeatedName(members))
        return std::nullopt;
    for (const RequestMember& member : members) {
        if (!isPlainMember(member))
            return std::nullopt;
    }
    std::string xml;
    // Only an estimate to save reallocations, 470 bytes for three members; longer texts still fit,
    // as the string grows.
    xml.reserve(200 + static_cast<size_t>(members.size()) * 90);
    // The line ends and their places are part of the promised byte-for-byte match, so they are not
    // free formatting.
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<methodCall>\r\n<methodName>";
    appendEscaped(xml, methodName);
    xml += "</methodName>\r\n<params>\r\n<param><value><struct>\r\n";
    for (const RequestMember& member : members) {
        xml += "<member><name>";
        appendEscaped(xml, member.name);
        xml += "</name>\r\n<value>";
        if (member.isDateTime) {
            xml += "<dateTime.iso8601>";
            appendDateTime(xml, member.moment);
            xml += "</dateTime.iso8601>";
        } else {
            xml += "<string>";
            appendEscaped(xml, member.text);
            xml += "</string>";
        }
        xml += "</value></member>\r\n";
    }
    xml += "</struct></value></param>\r\n</params>\r\n</methodCall>\r\n";
    return QByteArray(xml.data(), static_cast<qsizetype>(xml.size()));
}

std::optional<GatewayAnswer> readStructAnswer(const QByteArray& body)
{
    // The reader lives only for this call, and the answer holds its own copies of the text, so it
    // does not depend on the body afterwards.
    return PlainAnswerReader(body).read();
}

} // namespace GatewayPlainXml
