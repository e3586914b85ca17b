// Printing on the default printer: a league table, the eternal table and a
// text file, each as one print job in the printer's default font. Without a
// default printer the same printout can be saved as a PDF file in the working
// directory. Failures are reported in German; nothing else changes then.
#pragma once

#include "core/column_writer.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QPainter;
class QRectF;

// Loads the league LeagueFile (beep and "Status" message when it has no file),
// ranks it and prints it in the league paper layout.
void PrintLeagueTable();
// Prints Clubs slots 0..ClubCount-1 as they stand, in the eternal paper layout.
void PrintEternalTable();
// Prints the text file LeagueFile line by line from column 8.
void PrintTextFile();

// Any printout of the column engine, as one job on the default printer (or
// as the PDF file `pdfName` when there is none); failures are reported.
void PrintColumns(const QString& documentName, const std::string& pdfName,
                  const std::function<void(ColumnMedium&)>& render, bool landscape = false);
// A drawing (the position chart) on one page of the default printer, or the
// PDF file `pdfName` when there is none.
void PrintPicture(const QString& documentName, const std::string& pdfName,
                  const std::function<void(QPainter&, const QRectF&)>& paint, bool landscape);

// What the printouts put on paper, onto any medium.
void renderLeaguePaper(ColumnMedium& medium, const std::string& date);
void renderEternalPaper(ColumnMedium& medium, const std::string& date);
void renderTextLines(ColumnMedium& medium, const std::vector<std::string>& lines);

// The PDF file that stands in for the printer: "ligaeins.dat" -> "ligaeins.pdf",
// in the working directory also when `file` holds a path.
std::string pdfFileName(const std::string& file);
