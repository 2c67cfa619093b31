// File aliases: a record of a file's device and inode with the path it last had. The record
// finds the file again after a move or rename when a candidate path holds the same device and
// inode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The record of the regular file at the path; empty when there is none.
std::vector<uint8_t> FSNewAliasDataFromPath(const char* utf8Path);
// The path where the recorded file is now: the candidate when it is that file, else the last
// path when it still is. False for a damaged record or a file found at neither.
bool FSResolveAliasData(const std::vector<uint8_t>& data, const char* candidatePath, std::string& resolvedPath);
