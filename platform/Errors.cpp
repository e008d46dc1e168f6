#include "Errors.h"

namespace dotbento {
namespace {
std::string WithReason(std::string msg, const std::string& reason) {
  if (!reason.empty()) msg += "\n" + reason;
  return msg;
}
}  // namespace

FileOpenError::FileOpenError(const std::string& path, const std::string& reason)
    : Error(WithReason("ファイル " + path + " を開けません", reason)) {}

FileCreateError::FileCreateError(const std::string& path, const std::string& reason)
    : Error(WithReason("ファイル " + path + " を作成できません", reason)) {}

IndexError::IndexError(long long index)
    : Error("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")") {}

RangeError::RangeError() : Error("範囲チェックエラー") {}

OverflowError::OverflowError() : Error("整数オーバーフロー") {}

}  // namespace dotbento
