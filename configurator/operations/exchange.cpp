// The program's own seams for the exchanges: the serial port and the trace on standard output.
#include "configurator/operations/exchange.h"

#include "configurator/link/protocol.h"
#include "configurator/link/serial_connection.h"
#include "configurator/link/trace.h"

namespace kavrel::operations {

ConnectionOpener serial_connection_opener() {
    return [](const QString& port) { return link::open_serial(port, link::READ_TIMEOUT_SECONDS); };
}

TraceSink standard_output_trace() {
    return link::standard_output_trace();
}

}  // namespace kavrel::operations
