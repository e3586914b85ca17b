/*
 * Tries the encoding and keeps only whether it worked.
 */
#include "platform/text_qt.h"

#include "core/text1252.h"

bool fitsWindows1252(const QString& text) {
    return text1252::encode(text.toStdString()).has_value();
}
