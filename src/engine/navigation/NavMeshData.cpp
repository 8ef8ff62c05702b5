#include "engine/navigation/NavMeshData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <span>
#include <type_traits>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <lzf.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/core/Digest.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Culling.h"

namespace engine::detail {
namespace {

static_assert(std::is_same_v<dtObstacleRef, std::uint32_t>);

// A tile is rarely stacked deeper than this (a bridge over a river bed over a cave).
constexpr int LAYERS_PER_TILE = 4;
constexpr int MAX_LAYERS = 32;
constexpr int MAX_OBSTACLES = 256;
constexpr int MAX_SEARCH_NODES = 4096;
// The polygon and tile bits of a 32-bit polygon reference, as the library splits them.
constexpr int REFERENCE_BITS = 22;
constexpr int MOST_TILE_BITS = 14;
// Edges no longer than this many world units, simplified to within this many cells.
constexpr float LONGEST_EDGE = 12;
constexpr float EDGE_ERROR = 1.3f;
// Regions smaller than this many cells are dropped; up to the second are merged into neighbours.
constexpr int SMALLEST_REGION = 8 * 8;
constexpr int MERGED_REGION = 20 * 20;
constexpr int VERTICES_PER_POLYGON = 6;
// A tile reaches this many cells beyond its edge, so that neighbouring tiles agree along it.
constexpr int BORDER_SLACK = 3;
// Rounds of rebuilding within one frame, so that a change is whole when the frame's queries run.
constexpr int MOST_UPDATE_ROUNDS = 64;
// Meshes whose tiles are kept for the next build from the same scenery.
constexpr std::size_t KEPT_MESHES = 2;

// Tiles keep their layers packed: a layer is mostly runs of the same height and area, so it packs to a small part of
// itself, and it is unpacked only when an obstacle changes its tile. A first byte says whether the rest is packed
// or, where packing would not make it smaller, as built.
struct Packed final : dtTileCacheCompressor {
    static constexpr unsigned char AS_BUILT = 0;
    static constexpr unsigned char PACKED = 1;

    int maxCompressedSize(const int bufferSize) override { return bufferSize + 1; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize + 1 > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        const unsigned packed = bufferSize > 1 ? lzf_compress(buffer, static_cast<unsigned>(bufferSize), compressed + 1,
                                                              static_cast<unsigned>(bufferSize - 1))
                                               : 0;
        if (packed > 0) {
            compressed[0] = PACKED;
            *compressedSize = static_cast<int>(packed) + 1;
        } else {
            compressed[0] = AS_BUILT;
            std::memcpy(compressed + 1, buffer, static_cast<std::size_t>(bufferSize));
            *compressedSize = bufferSize + 1;
        }
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize < 1) return DT_FAILURE;
        const auto size = static_cast<unsigned>(compressedSize - 1);
        if (compressed[0] == PACKED) {
            const unsigned unpacked =
                lzf_decompress(compressed + 1, size, buffer, static_cast<unsigned>(maxBufferSize));
            if (unpacked == 0) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            *bufferSize = static_cast<int>(unpacked);
            return DT_SUCCESS;
        }
        if (compressed[0] != AS_BUILT || compressedSize - 1 > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed + 1, size);
        *bufferSize = compressedSize - 1;
        return DT_SUCCESS;
    }
};

// Every walkable polygon is plain ground, which the walkable bit of an area mask lets through.
struct Areas final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            const bool walkable = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA;
            polyAreas[i] = 0;
            polyFlags[i] = walkable ? static_cast<unsigned short>(NavMesh::WALKABLE) : 0;
        }
    }
};

// The library's complaints go to the log.
class Context final : public rcContext {
public:
    Context() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) LogWarning("$Navigation# {}", std::string_view(message, length));
    }
};

int Log2(unsigned value) {
    int bits = 0;
    while ((1u << (bits + 1)) <= value) ++bits;
    return bits;
}

unsigned NextPowerOfTwo(unsigned value) {
    unsigned power = 1;
    while (power < value) power <<= 1;
    return power;
}

} // namespace

struct NavMeshData::Tools {
    Packed compressor;
    Areas areas;
    dtTileCacheAlloc allocator;
};

namespace {

// The scenery's triangles as the library takes them, each with its area, and which tiles each one reaches.
struct Soup {
    std::vector<float> vertices;
    std::vector<unsigned char> areas;
    std::vector<std::vector<int>> tileTriangles; // per tile, x fastest
    int across = 1;                              // tiles along x
    Bounds box;

    void Reserve(std::size_t corners) {
        vertices.reserve(3 * corners);
        areas.reserve(corners / 3);
    }

    void Add(const std::vector<glm::vec3>& corners, bool walkable, float slopeLimit) {
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            const glm::vec3 normal = glm::cross(corners[i + 1] - corners[i], corners[i + 2] - corners[i]);
            const float length = glm::length(normal);
            const bool flat = walkable && length > 0 && normal.y / length > slopeLimit;
            areas.push_back(flat ? RC_WALKABLE_AREA : RC_NULL_AREA);
            for (int k = 0; k < 3; ++k) {
                const glm::vec3& corner = corners[i + k];
                vertices.insert(vertices.end(), {corner.x, corner.y, corner.z});
                box.Encapsulate(corner);
            }
        }
    }

    int TriangleCount() const { return static_cast<int>(areas.size()); }
};

// Rasterizes one tile and turns its walkable cells into layers for the cache; false when the library fails.
bool BuildTileLayers(Context& context, const NavMeshSettings& s, const Soup& soup, int tx, int ty,
                     dtTileCacheCompressor& compressor, std::vector<std::pair<unsigned char*, int>>& built) {
    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.maxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(LONGEST_EDGE / s.cellSize);
    config.maxSimplificationError = EDGE_ERROR;
    config.minRegionArea = SMALLEST_REGION;
    config.mergeRegionArea = MERGED_REGION;
    config.maxVertsPerPoly = VERTICES_PER_POLYGON;
    config.tileSize = s.tileSize;
    config.borderSize = config.walkableRadius + BORDER_SLACK;
    config.width = s.tileSize + config.borderSize * 2;
    config.height = config.width;
    const float tileWidth = static_cast<float>(s.tileSize) * s.cellSize;
    const float border = static_cast<float>(config.borderSize) * s.cellSize;
    config.bmin[0] = soup.box.min.x + static_cast<float>(tx) * tileWidth - border;
    config.bmin[1] = soup.box.min.y;
    config.bmin[2] = soup.box.min.z + static_cast<float>(ty) * tileWidth - border;
    config.bmax[0] = soup.box.min.x + static_cast<float>(tx + 1) * tileWidth + border;
    config.bmax[1] = soup.box.max.y;
    config.bmax[2] = soup.box.min.z + static_cast<float>(ty + 1) * tileWidth + border;

    const std::vector<int>& triangles = soup.tileTriangles[static_cast<std::size_t>(ty * soup.across + tx)];
    if (triangles.empty()) return true;
    std::vector<int> indices;
    std::vector<unsigned char> areas;
    indices.reserve(triangles.size() * 3);
    for (const int t : triangles) {
        indices.insert(indices.end(), {3 * t, 3 * t + 1, 3 * t + 2});
        areas.push_back(soup.areas[static_cast<std::size_t>(t)]);
    }

    struct Owned {
        rcHeightfield* solid = rcAllocHeightfield();
        rcCompactHeightfield* compact = rcAllocCompactHeightfield();
        rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
        ~Owned() {
            rcFreeHeightField(solid);
            rcFreeCompactHeightfield(compact);
            rcFreeHeightfieldLayerSet(layers);
        }
    } owned;
    if (!owned.solid || !owned.compact || !owned.layers) return false;
    if (!rcCreateHeightfield(&context, *owned.solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                             config.ch))
        return false;
    if (!rcRasterizeTriangles(&context, soup.vertices.data(), static_cast<int>(soup.vertices.size() / 3),
                              indices.data(), areas.data(), static_cast<int>(triangles.size()), *owned.solid,
                              config.walkableClimb))
        return false;
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *owned.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *owned.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *owned.solid);
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *owned.solid, *owned.compact))
        return false;
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *owned.compact)) return false;
    if (!rcBuildHeightfieldLayers(&context, *owned.compact, config.borderSize, config.walkableHeight, *owned.layers))
        return false;

    for (int i = 0; i < std::min(owned.layers->nlayers, MAX_LAYERS); ++i) {
        const rcHeightfieldLayer& layer = owned.layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            return false;
        built.emplace_back(data, size);
    }
    return true;
}

// The tiles of a mesh built before, by the digest of the settings and the scenery it was built from. A world that
// is opened again finds its scenery as it left it, and takes its tiles from here rather than rasterizing the scenery
// anew, which is nearly all the cost of a build; the mesh made from them is the same, byte for byte.
struct KeptTiles {
    std::uint64_t digest = 0;
    std::vector<std::vector<unsigned char>> layers; // the cache's, in the order they were added
    std::vector<std::vector<unsigned char>> tiles;  // the mesh's, in the order of its slots
};

std::deque<KeptTiles>& Kept() {
    static std::deque<KeptTiles> kept;
    return kept;
}

std::uint64_t DigestOf(const NavMeshSettings& settings, const Soup& soup) {
    std::uint64_t hash = DIGEST_START;
    for (const float value : {settings.agentRadius, settings.agentHeight, settings.maxClimb, settings.maxSlope,
                              settings.cellSize, settings.cellHeight})
        hash = Digest(hash, &value, sizeof value);
    hash = Digest(hash, &settings.tileSize, sizeof settings.tileSize);
    hash = Digest(hash, std::span<const float>(soup.vertices));
    return Digest(hash, std::span<const unsigned char>(soup.areas));
}

/// A copy in the library's own memory, which the cache or the mesh frees.
unsigned char* LibraryCopy(const std::vector<unsigned char>& bytes) {
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    if (copy) std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

} // namespace

NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(tileCache);
    dtFreeNavMesh(navMesh);
}

std::unique_ptr<NavMeshData> NavMeshData::Build(const NavMeshSettings& settings, NavMeshGeometry geometry) {
    Soup soup;
    const float slopeLimit = std::cos(glm::radians(settings.maxSlope));
    // The soup is the geometry's own copy: each list goes once it is in.
    soup.Reserve(geometry.walkable.size() + geometry.blocking.size());
    soup.Add(geometry.walkable, true, slopeLimit);
    std::vector<glm::vec3>().swap(geometry.walkable);
    soup.Add(geometry.blocking, false, slopeLimit);
    std::vector<glm::vec3>().swap(geometry.blocking);
    if (std::find(soup.areas.begin(), soup.areas.end(), RC_WALKABLE_AREA) == soup.areas.end()) {
        LogWarning("$Navigation# nothing to walk on");
        return nullptr;
    }
    // Room above the highest ground, so that obstacles standing on it reach into the mesh's heights.
    soup.box.max.y += settings.agentHeight;
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || settings.tileSize < 8 || settings.tileSize > 200) {
        LogWarning("$Navigation# cells of {} by {} in tiles of {} cannot be built", settings.cellSize,
                   settings.cellHeight, settings.tileSize);
        return nullptr;
    }

    // Each triangle is handed to every tile that its box reaches, borders included.
    const float tileWidth = static_cast<float>(settings.tileSize) * settings.cellSize;
    const float border = (std::ceil(settings.agentRadius / settings.cellSize) + BORDER_SLACK + 1) * settings.cellSize;
    const int across = std::max(1, static_cast<int>(std::ceil(soup.box.Size().x / tileWidth)));
    const int down = std::max(1, static_cast<int>(std::ceil(soup.box.Size().z / tileWidth)));
    soup.across = across;
    soup.tileTriangles.resize(static_cast<std::size_t>(across * down));
    for (int t = 0; t < soup.TriangleCount(); ++t) {
        const float* v = &soup.vertices[static_cast<std::size_t>(9 * t)];
        const float lowX = std::min({v[0], v[3], v[6]}) - border - soup.box.min.x;
        const float highX = std::max({v[0], v[3], v[6]}) + border - soup.box.min.x;
        const float lowZ = std::min({v[2], v[5], v[8]}) - border - soup.box.min.z;
        const float highZ = std::max({v[2], v[5], v[8]}) + border - soup.box.min.z;
        const int x0 = std::clamp(static_cast<int>(std::floor(lowX / tileWidth)), 0, across - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor(highX / tileWidth)), 0, across - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor(lowZ / tileWidth)), 0, down - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor(highZ / tileWidth)), 0, down - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) soup.tileTriangles[static_cast<std::size_t>(z * across + x)].push_back(t);
    }

    std::unique_ptr<NavMeshData> data(new NavMeshData());
    data->settings = settings;
    data->tools = std::make_unique<Tools>();
    data->navMesh = dtAllocNavMesh();
    data->tileCache = dtAllocTileCache();
    data->query = dtAllocNavMeshQuery();
    if (!data->navMesh || !data->tileCache || !data->query) return nullptr;

    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, &soup.box.min.x);
    cacheParams.cs = settings.cellSize;
    cacheParams.ch = settings.cellHeight;
    cacheParams.width = settings.tileSize;
    cacheParams.height = settings.tileSize;
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.maxClimb;
    cacheParams.maxSimplificationError = EDGE_ERROR;
    cacheParams.maxTiles = across * down * LAYERS_PER_TILE;
    cacheParams.maxObstacles = MAX_OBSTACLES;
    if (dtStatusFailed(data->tileCache->init(&cacheParams, &data->tools->allocator, &data->tools->compressor,
                                             &data->tools->areas))) {
        LogWarning("$Navigation# the tile cache cannot be made");
        return nullptr;
    }

    const int tileBits =
        std::min(Log2(NextPowerOfTwo(static_cast<unsigned>(across * down * LAYERS_PER_TILE))), MOST_TILE_BITS);
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, &soup.box.min.x);
    meshParams.tileWidth = tileWidth;
    meshParams.tileHeight = tileWidth;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (REFERENCE_BITS - tileBits);
    if (dtStatusFailed(data->navMesh->init(&meshParams)) ||
        dtStatusFailed(data->query->init(data->navMesh, MAX_SEARCH_NODES))) {
        LogWarning("$Navigation# the mesh of {} by {} tiles cannot be made", across, down);
        return nullptr;
    }

    const std::uint64_t digest = DigestOf(settings, soup);
    auto& kept = Kept();
    if (const auto found = std::ranges::find(kept, digest, &KeptTiles::digest); found != kept.end()) {
        // A fresh mesh hands out its slots in order, so the tiles land where they were, linked as they were.
        for (const auto& layer : found->layers)
            if (unsigned char* bytes = LibraryCopy(layer);
                bytes && dtStatusFailed(data->tileCache->addTile(bytes, static_cast<int>(layer.size()),
                                                                 DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
                dtFree(bytes);
        for (const auto& tile : found->tiles)
            if (unsigned char* bytes = LibraryCopy(tile);
                bytes && dtStatusFailed(data->navMesh->addTile(bytes, static_cast<int>(tile.size()), DT_TILE_FREE_DATA,
                                                               0, nullptr)))
                dtFree(bytes);
        return data;
    }

    KeptTiles built{.digest = digest};
    Context context;
    for (int ty = 0; ty < down; ++ty)
        for (int tx = 0; tx < across; ++tx) {
            std::vector<std::pair<unsigned char*, int>> layers;
            if (!BuildTileLayers(context, settings, soup, tx, ty, data->tools->compressor, layers))
                LogWarning("$Navigation# tile {} {} cannot be built", tx, ty);
            for (auto [bytes, size] : layers) {
                if (dtStatusFailed(data->tileCache->addTile(bytes, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                    dtFree(bytes);
                    continue;
                }
                built.layers.emplace_back(bytes, bytes + size);
            }
        }
    for (int ty = 0; ty < down; ++ty)
        for (int tx = 0; tx < across; ++tx) data->tileCache->buildNavMeshTilesAt(tx, ty, data->navMesh);
    const dtNavMesh& mesh = *data->navMesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile->header)
            built.tiles.emplace_back(tile->data, tile->data + tile->dataSize);
    kept.push_front(std::move(built));
    if (kept.size() > KEPT_MESHES) kept.pop_back();
    return data;
}

std::uint32_t NavMeshData::AddObstacle(const CarvedShape& shape) {
    // The cache carves the shape alone, so it grows by the agents' radius: their centres keep that far from it, as
    // they do from walls. Its yaw turns boxes as the engine's does.
    dtObstacleRef ref = 0;
    dtStatus status;
    const float grown = settings.agentRadius;
    if (shape.box) {
        const glm::vec3 half = shape.halfSize + glm::vec3(grown, 0, grown);
        status = tileCache->addBoxObstacle(&shape.center.x, &half.x, glm::radians(shape.yaw), &ref);
    } else {
        status = tileCache->addObstacle(&shape.center.x, shape.radius + grown, shape.height, &ref);
    }
    if (dtStatusFailed(status)) {
        LogWarning("$Navigation# no room for another obstacle");
        return 0;
    }
    pending = true;
    return ref;
}

void NavMeshData::RemoveObstacle(std::uint32_t ref) {
    if (ref == 0) return;
    tileCache->removeObstacle(ref);
    pending = true;
}

bool NavMeshData::Update() {
    if (!pending) return false;
    pending = false;
    bool upToDate = false;
    for (int round = 0; round < MOST_UPDATE_ROUNDS && !upToDate; ++round)
        if (dtStatusFailed(tileCache->update(0, navMesh, &upToDate))) break;
    return true;
}

dtQueryFilter FilterFor(std::uint32_t areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
    filter.setExcludeFlags(0);
    return filter;
}

} // namespace engine::detail
