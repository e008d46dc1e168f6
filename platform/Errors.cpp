#include "Errors.h"

#include <cerrno>
#include <cstring>

namespace dotbento {
namespace {
std::string WithReason(std::string msg, const std::string& reason) {
  if (!reason.empty()) msg += "\n" + reason;
  return msg;
}

std::string OpenText(const std::string& path) { return "ファイル " + path + " を開けません"; }
std::string CreateText(const std::string& path) { return "ファイル " + path + " を作成できません"; }

// Megabytes to one decimal, rounded up so that a size over a cap never reads
// as the cap ("16 MB" only when exact); bytes below one megabyte.
std::string SizeText(std::int64_t bytes) {
  constexpr std::int64_t kMiB = 1 << 20;
  if (bytes < kMiB) return std::to_string(bytes) + " バイト";
  const std::int64_t tenths = bytes / kMiB * 10 + (bytes % kMiB * 10 + kMiB - 1) / kMiB;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text + " MB";
}
}  // namespace

std::string SystemReason(int err) { return err == 0 ? std::string() : std::strerror(err); }

FileOpenError::FileOpenError(const std::string& path, int err)
    : Error(err == ENOENT ? ErrorKind::kNotFound : ErrorKind::kCannotOpen,
            WithReason(OpenText(path), SystemReason(err)), {path, err}) {}

FileOpenError::FileOpenError(const std::string& path, int err, const std::string& reason)
    : Error(err == ENOENT ? ErrorKind::kNotFound : ErrorKind::kCannotOpen,
            WithReason(OpenText(path), reason), {path, err}) {}

FileOpenError::FileOpenError(const std::string& path, const std::string& reason)
    : Error(ErrorKind::kCannotOpen, WithReason(OpenText(path), reason), {path}) {}

FileReadError::FileReadError(const std::string& path, int err)
    : Error(ErrorKind::kCannotRead,
            WithReason("ファイル " + path + " を読み込めません", SystemReason(err)), {path, err}) {}

FileTooLargeError::FileTooLargeError(const std::string& path, std::int64_t size, std::int64_t limit)
    : Error(ErrorKind::kTooLarge,
            "ファイル " + path + " は大きすぎます (" + SizeText(size) + "、上限 " +
                SizeText(limit) + ")",
            {path, 0, size, limit}) {}

NotTextError::NotTextError(const std::string& path, std::int64_t offset)
    : Error(ErrorKind::kNotText,
            "ファイル " + path + " はテキストではありません (位置 " + std::to_string(offset) +
                " に NUL 文字か制御文字があります)",
            {path, 0, offset}) {}

FileCreateError::FileCreateError(const std::string& path, int err)
    : Error(ErrorKind::kCannotWrite, WithReason(CreateText(path), SystemReason(err)), {path, err}) {
}

FileCreateError::FileCreateError(const std::string& path, const std::string& reason)
    : Error(ErrorKind::kCannotWrite, WithReason(CreateText(path), reason), {path}) {}

IndexError::IndexError(long long index)
    : Error(ErrorKind::kIndex,
            "リストのインデックスが範囲を超えています (" + std::to_string(index) + ")",
            {{}, 0, index}) {}

RangeError::RangeError() : Error(ErrorKind::kRange, "範囲チェックエラー") {}

OverflowError::OverflowError() : Error(ErrorKind::kOverflow, "整数オーバーフロー") {}

}  // namespace dotbento
