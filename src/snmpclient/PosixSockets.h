#pragma once

// The socket calls the SNMP client makes beside net-snmp: select() on the session's sockets and
// inet_ntop() for the address a trap came from.
// Windows counterpart: WindowsSockets.h (to be written: winsock2.h and ws2tcpip.h, the same calls).
#include <arpa/inet.h>
#include <sys/select.h>
