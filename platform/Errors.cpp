/*
 * Builds the errors shown to the user, each worded from an English and Japanese pair that Say
 * fills in when the error is constructed. Every constructor hands Error the finished text and a
 * kind; those that concern a file or an index also pass the details as data. Errors for opening,
 * reading and creating files can carry a reason on a second line, taken from SystemReason or from
 * the caller.
 */
#include "Errors.h"

#include <locale.h>

#include <cerrno>
#include <cstring>

#include "Messages.h"

namespace dotbento {
namespace {
// An empty reason leaves the message on one line, which is how errno 0 and a defaulted reason add
// nothing.
std::string WithReason(std::string msg, const std::string& reason) {
  if (!reason.empty()) msg += "\n" + reason;
  return msg;
}

std::string OpenText(const std::string& path) {
  return Say({"Cannot open the file %1", "ファイル %1 を開けません"}, {path});
}
std::string CreateText(const std::string& path) {
  return Say({"Cannot create the file %1", "ファイル %1 を作成できません"}, {path});
}

// Megabytes to one decimal, rounded up so that a size over a cap never reads
// as the cap ("16 MB" only when exact); bytes below one megabyte.
std::string SizeText(std::int64_t bytes) {
  constexpr std::int64_t kMiB = 1 << 20;
  if (bytes < kMiB) return Say({"%1 bytes", "%1 バイト"}, {std::to_string(bytes)});
  // Whole megabytes and the remainder are scaled apart, so a huge size cannot overflow when
  // multiplied by 10. For 16777217 bytes this gives 160 + 1 = 161, shown as "16.1 MB"; one byte
  // short of 17 MB gives 160 + 10 = 170, shown as "17 MB".
  const std::int64_t tenths = bytes / kMiB * 10 + (bytes % kMiB * 10 + kMiB - 1) / kMiB;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text + " MB";
}
}  // namespace

std::string SystemReason(int err) {
  // strerror would give a text even for 0, and WithReason would then append it.
  if (err == 0) return {};
  // The process's locale may speak another language than the messages' own.
  if (MessageLanguage() == Language::kEnglish) {
    // Made once, on first use, and kept for the life of the process. If it cannot be made, the
    // plain strerror below answers in the process's locale.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c) return ::strerror_l(err, c);
  }
  return std::strerror(err);
}

FileOpenError::FileOpenError(const std::string& path, int err)
    : Error(err == ENOENT ? ErrorKind::kNotFound : ErrorKind::kCannotOpen,
            WithReason(OpenText(path), SystemReason(err)), {path, err}) {}

// err still picks the kind and is kept for SysErrno(); only the wording comes from the caller.
FileOpenError::FileOpenError(const std::string& path, int err, const std::string& reason)
    : Error(err == ENOENT ? ErrorKind::kNotFound : ErrorKind::kCannotOpen,
            WithReason(OpenText(path), reason), {path, err}) {}

// With no errno to tell a missing file apart, the kind is kCannotOpen in every case.
FileOpenError::FileOpenError(const std::string& path, const std::string& reason)
    : Error(ErrorKind::kCannotOpen, WithReason(OpenText(path), reason), {path}) {}

// Goes through the protected constructor to set its own kind, yet handlers of FileOpenError still
// catch it.
NotRegularFileError::NotRegularFileError(const std::string& path)
    : FileOpenError(ErrorKind::kNotRegular,
                    Say({"%1 is not a regular file", "%1 は通常のファイルではありません"}, {path}),
                    {path}) {}

FileReadError::FileReadError(const std::string& path, int err)
    : Error(ErrorKind::kCannotRead,
            WithReason(Say({"Cannot read the file %1", "ファイル %1 を読み込めません"}, {path}),
                       SystemReason(err)),
            {path, err}) {}

// The text shows rounded sizes, while Size() and Limit() keep the exact bytes.
FileTooLargeError::FileTooLargeError(const std::string& path, std::int64_t size, std::int64_t limit)
    : Error(ErrorKind::kTooLarge,
            Say({"The file %1 is too large (%2, at most %3)",
                 "ファイル %1 は大きすぎます (%2、上限 %3)"},
                {path, SizeText(size), SizeText(limit)}),
            {path, 0, size, limit}) {}

NotTextError::NotTextError(const std::string& path, std::int64_t offset)
    : Error(ErrorKind::kNotText,
            Say({"The file %1 is no text (a NUL or control character at offset %2)",
                 "ファイル %1 はテキストではありません (位置 %2 に NUL 文字か制御文字があります)"},
                {path, std::to_string(offset)}),
            {path, 0, offset}) {}

FileCreateError::FileCreateError(const std::string& path, int err)
    : Error(ErrorKind::kCannotWrite, WithReason(CreateText(path), SystemReason(err)), {path, err}) {
}

FileCreateError::FileCreateError(const std::string& path, const std::string& reason)
    : Error(ErrorKind::kCannotWrite, WithReason(CreateText(path), reason), {path}) {}

// The index travels in the size field, with an empty path and errno 0.
IndexError::IndexError(long long index)
    : Error(ErrorKind::kIndex,
            Say({"List index out of range (%1)", "リストのインデックスが範囲を超えています (%1)"},
                {std::to_string(index)}),
            {{}, 0, index}) {}

RangeError::RangeError()
    : Error(ErrorKind::kRange, Say({"Range check error", "範囲チェックエラー"})) {}

// The dimensions appear only in the message; Size() and Limit() stay 0.
PictureMemoryError::PictureMemoryError(long long width, long long height)
    : Error(ErrorKind::kMemory,
            Say({"not enough memory for a %1x%2 picture", "%1x%2 の画像に使うメモリが足りません"},
                {std::to_string(width), std::to_string(height)})) {}

OverflowError::OverflowError()
    : Error(ErrorKind::kOverflow, Say({"Integer overflow", "整数オーバーフロー"})) {}

}  // namespace dotbento
