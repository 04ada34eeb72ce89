#include "engine/data/SaveSlot.hpp"

#include "engine/Desktop.hpp"
#include "engine/data/AtomicFile.hpp"
#include "engine/data/Regex.hpp"
#include "engine/data/TaggedTextReader.hpp"
#include "engine/data/TaggedTextWriter.hpp"

#include <fstream>
#include <iostream>
#include <iterator>

namespace engine::data {

namespace {

std::filesystem::path slotFile(const std::string& joined) {
    static const Regex doubledSlash("//+");
    return std::filesystem::path(doubledSlash.replaceAll(joined, "/")).lexically_normal();
}

} // namespace

SaveSlot::SaveSlot(std::string_view name, std::string_view folder,
                   const std::filesystem::path& storageFolder) {
    const std::string file = cleanName(name) + ".sol";
    const std::string cleanFolder = cleanName(folder);
    const std::string storage = storageFolder.string();
    path_ = slotFile(storage + "/../../../" + cleanFolder + "/" + file);
    fallbackPath_ = slotFile(storage + "/" + cleanFolder + "/" + file);
    read(path_);
    if (readState_ == ReadState::Missing)
        read(fallbackPath_);
}

std::filesystem::path SaveSlot::storageFolderOf(const std::string& company, const std::string& product) {
    return applicationStorageFolder(company, product);
}

std::string SaveSlot::cleanName(std::string_view name) {
    static const Regex invalid(R"([ ~%&\\;:"',<>?#]+)");
    return invalid.replaceAll(name, "-");
}

void SaveSlot::read(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return;
    readFrom_ = file;
    readState_ = ReadState::Unreadable;
    try {
        if (error)
            throw std::filesystem::filesystem_error("cannot look at the file", file, error);
        const auto size = std::filesystem::file_size(file);
        if (size > TaggedTextLimits{}.maxLength)
            throw std::runtime_error("the file is too large");
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || !in.is_open())
            throw std::runtime_error("the file cannot be read");
        Record record = TaggedTextReader::read(text);
        if (!record.is_object())
            throw std::runtime_error("the file holds no record");
        data_ = std::move(record);
        readState_ = ReadState::Loaded;
    } catch (const std::exception& e) {
        readError_ = e.what();
        std::cerr << "Save slot: cannot read " << file.string() << ": " << readError_ << '\n';
    }
}

bool SaveSlot::flush() {
    const std::lock_guard lock(flushing_);
    try {
        if (!data_.is_object())
            throw std::runtime_error("the slot's data is not a record");
        const std::string text = TaggedTextWriter::write(data_);
        std::filesystem::create_directories(path_.parent_path());
        AtomicFile::write(path_, text);
        return true;
    } catch (const std::exception& e) {
        std::cerr << "Save slot: cannot write " << path_.string() << ": " << e.what() << '\n';
        return false;
    }
}

bool SaveSlot::keepUnreadable() {
    if (readState_ != ReadState::Unreadable)
        return false;
    std::filesystem::path backup = readFrom_;
    backup += ".bak";
    std::error_code error;
    std::filesystem::rename(readFrom_, backup, error);
    if (error) {
        std::cerr << "Save slot: cannot keep " << readFrom_.string() << " as " << backup.string() << ": "
                  << error.message() << '\n';
        return false;
    }
    return true;
}

} // namespace engine::data
