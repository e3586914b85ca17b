// Print jobs drawn with a QPainter: on the system's default printer, on a
// printer set up by the caller, or into a PDF document.
#pragma once

#include "shell/platform.h"

#include <memory>

class QIODevice;
class QPrinter;

// A job on the default printer with its default font and page; null when the
// system has no default printer.
std::unique_ptr<PrintJob> defaultPrinterJob(const QString& documentName);

// A job on `printer` (a PDF printer in the tests).
std::unique_ptr<PrintJob> printerJob(std::unique_ptr<QPrinter> printer);

// A job that writes an A4 PDF document into `out`, in the font a printer
// would get. `out` must stay open until the job has finished.
std::unique_ptr<PrintJob> pdfJob(QIODevice& out, const QString& documentName);
