// An edit's text as the accessibility bus counts it: offsets in code points, pieces by character, word, line.
#pragma once

#include <string>

namespace host::atspi {

struct TextPiece {
    std::string text;  // UTF-8
    int start = 0;     // code points
    int end = 0;
};

int CodePointCount(const std::string& utf8);
// The code points [start, end) of the text; end -1 or past the end means to the end.
std::string CodePointRange(const std::string& utf8, int start, int end);

// The piece around `offset`, for the bus's granularities (0 character, 1 word, 2 sentence, 3 line,
// 4 paragraph); a sentence and a paragraph are a line here.
TextPiece PieceAt(const std::string& utf8, int offset, unsigned granularity);
// The same for the older boundary types (0 character, 1-2 word start/end, 3-4 sentence, 5-6 line), with
// `shift` -1 for the piece before the one at the offset and +1 for the one after.
TextPiece PieceByBoundary(const std::string& utf8, int offset, unsigned boundary, int shift);

}  // namespace host::atspi
