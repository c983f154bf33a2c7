#pragma once
// A port that a test expects open says why it is not: the system's own text of the failed open
// (a device gone, busy, or locked by another process), not just "false".

#include <QString>
#include <QTest>

#include "link/zq374_com_protocol.h"

inline QString why_port_closed(const ZQ374_COM_Protocol& protocol)
{
    return QStringLiteral("the port is not open: ") + protocol.port_error_string();
}

#define QVERIFY_PORT_OPEN(protocol) QVERIFY2((protocol).port_open(), qPrintable(why_port_closed(protocol)))
